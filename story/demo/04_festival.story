# もう一つの結末：調べずに花火を見に行く。

*festival
@bg night
@music 会話3
@left 茜 smile
@right 悟 calm
[茜] 鈴のことは警察に任せよう。
      せっかくのお祭りだもん。

[悟] ……君がそう言うなら。

@left 茜 laugh
@right 悟 smile
[茜] ほら、りんご飴の屋台！　金魚すくいも！
      悟、早く早く。

@left 朧 calm
@right 茜 surprised
浜辺の屋台の陰に、フードをかぶった人が座っていた。

[朧] 探し物を置いてきたね。
     鈴は、鳴らされる日を待っている。

@left 茜 worried
@right 悟 worried
@set ending = 4
[茜] 今のは……占い師？

@stage hidden
@music none
振り返ると、そこには誰もいなかった。
  花火の音だけが、いつまでも続いていた。
  ――おわり。
-> end
