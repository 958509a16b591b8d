# 第三幕：夜。推理、犯人の指名、証拠の提示、三つの結末。

*night
@bg night
@music 推理
@left 茜 calm
@right 文y smile
@gain fan
[文] 浴衣に着替えてきたの。　せめて形だけでもね。
     茜ちゃんにはこのうちわを。

@right 文y surprised
[文] 砂？　ああ、それは私よ。
     浜の本部に相談に行って、走って戻ったの。

@right 空 calm
[空] 私は八時から、ずっと浜で花火を描いてた。
     ほら、このスケッチ。

@left 悟 suspicious
[悟] 空さんは八時ちょうどに浜にいた。
     文さんは八時前に浜の本部へ。　僕らは二階。

@left 悟 pondering
[悟] 停電の間、この建物の一階には
     誰もいなかったことになる。……なるほど。
-> if has timetable: timetable_clue
-> else: voice

*timetable_clue
@left 茜 determined
@right 空 worried
@set alibi = 1
[茜] 空さん。今夜の花火は、風で八時半に遅れたの。
      八時に描ける花火なんて、なかったはずだよ。

[空] ……見間違えただけよ。

*voice
@stage hidden
@left 茜 thinking
@right 空 calm
[朧] 鈴は、まだ鳴っていない。
     探し物は、すぐそばにある。

@stage shown
@left 茜 surprised
@right 悟 surprised
[茜] 今の声……誰？

@left 茜 thinking
@right 悟 pondering
[悟] 気にしている場合じゃない。
     茜、そろそろ答えを出そう。

*accuse
@music 犯人はお前だ
@left 茜 determined
@right none
鈴を持ち去ったのは、この中の誰？
-> face 茜: accuse_self
-> face 空: accuse_sora
-> face 文: accuse_fumi
-> face 悟: accuse_satoru

*accuse_self
@left 茜 awkward
[茜] ……って、私じゃない！
      落ち着いて、もう一度考えよう。
-> accuse

*accuse_satoru
@left 茜 awkward
@right 悟 annoyed
[悟] 僕は停電の間、ずっと君の隣にいたよ。
-> accuse

*accuse_fumi
@left 茜 determined
@right 文y angry
@set ending = 2
[文] 私が、自分の家の鈴を？
     ……そう。　そんなふうに見えていたのね。

@left 茜 crying
[茜] ち、違うんです。　私、そんなつもりじゃ……

@stage hidden
@music none
その夜、文さんは二度と口をきいてくれなかった。

翌朝、空さんは早い船で町を出ていった。
  月の鈴は、それきり見つからなかった。
  ――おわり。
-> end

*accuse_sora
@stage shown
@music 犯人はお前だ
@left 茜 determined
@right 空 smug
[茜] 空さん。　鈴を持ち出したのは、あなただね。

[空] 面白いことを言うのね。
     それなら、証拠を見せて。
-> item brush: proof
-> item paint: proof
-> item *: no_proof

*no_proof
@music 会話3
@right 空 laugh
@set ending = 3
[空] それが証拠？　悪いけど、花火が始まるから。

@stage hidden
空さんは笑って、浜のほうへ行ってしまった。

@stage shown
@bg room
@left 茜 sad
@right 文 sad
翌朝、月の鈴は何事もなかったように棚に戻っていた。
  誰が戻したのかは、分からないまま。
  ――おわり。
-> end

*proof
@stage shown
@bg night
@music 犯人はお前だ
@left 茜 determined
@right 空 shocked
@se typeB
[茜] 裏木戸に落ちていた、折れた筆。
      ガラスの青も、あなたの群青と同じ色。

@left 悟 pressing
[悟] 絵筆の柄で蝶番のねじを回したんだ。
     鍵がかかったままでも、棚は開く。
-> if alibi = 1: alibi_broken
-> else: confession

*alibi_broken
@left 茜 determined
[茜] それに、八時の花火はなかった。
      スケッチは、停電のあとで描いたんだよね。

*confession
@left 茜 sad
@right 空 sad
[空] ……あの写真、見たんでしょう。
     写っているのは、私の祖母。

@right 空 crying
[空] 鈴は昔、祖母のものだった。
     せめて一晩だけ、手元に置きたかったの。

@music y5
@right 文y smile
@gain bell
[文] 空さん。　それなら、明日の奉納は一緒に行きましょう。
     鈴を鳴らすのは、あなたよ。

@right 空 embarrassed
@set ending = 1
[空] ……ありがとう。
     ごめんなさい、文さん。

@bg night
@left 茜 smile
@right 悟 smile
遅れて上がった花火が、夜の海を照らした。
  ちりん、と月の鈴が鳴った。
  ――おわり。
-> end
