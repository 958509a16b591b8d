# もう一つの結末：調べずに花火を見に行く。

*festival
@bg night
@music 会話3
@left raz smile
@right vu calm
[raz] 鈴のことは警察に任せよう。
      せっかくのお祭りだもん。

[vu] ……君がそう言うなら。

@left raz laugh
@right vu smile
[raz] ほら、りんご飴の屋台！　金魚すくいも！
      vu、早く早く。

@left za calm
@right raz surprised
浜辺の屋台の陰に、フードをかぶった人が座っていた。

[za] 探し物を置いてきたね。
     鈴は、鳴らされる日を待っている。

@left raz worried
@right vu worried
@set ending = 4
[raz] 今のは……占い師？

@stage hidden
@music none
振り返ると、そこには誰もいなかった。
  花火の音だけが、いつまでも続いていた。
  ――おわり。
-> end
