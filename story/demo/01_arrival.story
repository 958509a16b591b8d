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
@left raz smile
@right vu calm
[raz] 着いた！　ここが潮見荘だよ、vu。
      文さんの旅館。

[vu] 古いけど、いい建物だね。
     潮の匂いがする。

@right 文 smile
[文] いらっしゃい、raz。
     そちらがお友達の vu さんね。

[raz] 二人でお世話になります！

@left zi laugh
@gain ticket
[zi] はい、これ！　今夜の花火大会の招待券。
     泊まりのお客さんにだけ配ってるの。

@left raz laugh
[raz] ありがとう、zi。　八時からだって。

@bg room
@music 会話1
@left raz surprised
@right 文 smile
[文] せっかくだから、うちの宝物も見ていって。
     この飾り棚の中。

@right 文 calm
[文] 「月の鈴」。潮見荘に代々伝わる鈴よ。
     明日の祭りで、神社に奉納するの。

@left 空 smile
[空] きれいでしょ。私、これを描きに来たの。

@left raz calm
@right 文 smile
[文] 空さんは画家さんでね。
     もう一週間、泊まってくれているの。

@left 空 wink
@right vu smile
[空] 今夜は浜で花火を描くつもり。
     あなたたちも見に行くでしょ？

@left 空 smug
[空] 八時の一発目を描くの。
     最初の花火が、いちばんきれいだから。

@left raz smile
@right vu smile
[raz] うん。　荷物を置いたら行くね。

@stage hidden
@music none
部屋に荷物を置いて、ひと息ついた時だった。

@se typeB
ばちん、と音がして、明かりが消えた。

[vu] 停電？　……raz、じっとしていて。

闇の向こうで、下の階の柱時計が八つ鳴った。

@stage shown
@bg corridor
@left raz worried
@right vu thinking
ほどなく明かりが戻った。　そのとき――

@right 文 shocked
@se typeA
[文] ない……！
     鈴が、月の鈴がないの！

@bg room
@music 推理
@left raz shocked
[raz] 飾り棚が空っぽ……
      鍵はかかったままなのに。

@right 文 crying
[文] どうしよう。明日の奉納に使うのに。
     警察は、祭りの間は来られないって……

@left vu determined
@right 文 sad
[vu] raz。君はどうしたい？

+ 鈴を探す。文さんを放っておけない。 -> investigate
+ 警察に任せて、花火を見に行く。 -> festival
