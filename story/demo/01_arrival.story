# 潮見荘の鈴 — 第一幕：到着と停電
# The story starts at the first line of this file.

@stage hidden
@music チャイム音
@se typeA
夕方五時のチャイムが、海辺の町に響いた。

明日は潮見の夏祭り。今夜は前夜祭の花火が上がる。

@stage shown
@bg outdoors
@music y1
@left 茜 smile
@right 悟 calm
[茜] 着いた！　ここが潮見荘だよ、悟。
      文さんの旅館。

[悟] 古いけど、いい建物だね。
     潮の匂いがする。

@right 文 smile
[文] いらっしゃい、茜ちゃん。
     そちらがお友達の悟くんね。

[茜] 二人でお世話になります！

@left 渚 laugh
@gain ticket
[渚] はい、これ！　今夜の花火大会の招待券。
     泊まりのお客さんにだけ配ってるの。

@left 茜 laugh
[茜] ありがとう、渚ちゃん。　八時からだって。

@bg room
@music 会話1
@left 茜 surprised
@right 文 smile
[文] せっかくだから、うちの宝物も見ていって。
     この飾り棚の中。

@right 文 calm
[文] 「月の鈴」。潮見荘に代々伝わる鈴よ。
     明日の祭りで、神社に奉納するの。

@left 空 smile
[空] きれいでしょ。私、これを描きに来たの。

@left 茜 calm
@right 文 smile
[文] 空さんは画家さんでね。
     もう一週間、泊まってくれているの。

@left 空 wink
@right 悟 smile
[空] 今夜は浜で花火を描くつもり。
     あなたたちも見に行くでしょ？

@left 空 smug
[空] 八時の一発目を描くの。
     最初の花火が、いちばんきれいだから。

@left 茜 smile
@right 悟 smile
[茜] うん。　荷物を置いたら行くね。

@stage hidden
@music none
部屋に荷物を置いて、ひと息ついた時だった。

@se typeB
ばちん、と音がして、明かりが消えた。

[悟] 停電？　……茜、じっとしていて。

闇の向こうで、下の階の柱時計が八つ鳴った。

@stage shown
@bg corridor
@left 茜 worried
@right 悟 thinking
ほどなく明かりが戻った。　そのとき――

@right 文 shocked
@se typeA
[文] ない……！
     鈴が、月の鈴がないの！

@bg room
@music 推理
@left 茜 shocked
[茜] 飾り棚が空っぽ……
      鍵はかかったままなのに。

@right 文 crying
[文] どうしよう。明日の奉納に使うのに。
     警察は、祭りの間は来られないって……

@left 悟 determined
@right 文 sad
[悟] 茜。君はどうしたい？

+ 鈴を探す。文さんを放っておけない。 -> investigate
+ 警察に任せて、花火を見に行く。 -> festival
