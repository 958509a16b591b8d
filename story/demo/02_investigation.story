# 第二幕：調査。飾り棚を調べ、廊下・庭・渚の三か所を回る。
# 廊下と庭を両方調べると夜の場面へ進む。

*investigate
@music y3
@left 茜 determined
@right 文 sad
[茜] 文さん、私たちで探してみます。
      まず、棚を見せてください。

@gain key
[文] ありがとう……。これが棚の鍵。
     ずっと私が持っていたのよ。

@left 悟 pondering
@right none
[悟] 鍵は文さんのポケット。　棚は閉じたまま。
     なのに、蝶番のねじだけが外されている。

@left 茜 suspicious
@gain paint
[茜] ガラスの端に、青い絵の具がついてる。
      まだ乾いてない。

*hub
@left 茜 thinking
@right 悟 calm
次はどこを調べよう。

+ 廊下を調べる -> corridor
+ 庭に出てみる -> garden
+ 渚ちゃんに話を聞く -> ask_nagisa

*corridor
@bg corridor
@left 茜 calm
@right 悟 thinking
@gain sand
廊下には、濡れた砂が点々と落ちていた。

[悟] 浜から誰かが戻ってきたんだ。
     足跡の大きさは……大人だね。

@left 茜 surprised
@gain photo
[茜] これ、写真？
      鈴を持ったおばあさんが写ってる。

@right 悟 suspicious
[悟] 裏に「一九六〇年」。ずいぶん古い。
     誰かが落としたのかな。

@left 茜 thinking
@gain memo
@set corridor = 1
くずかごの中に、丸めた紙切れがあった。

[茜] 「八時　ブレーカー　裏口」……
      停電は、誰かがわざと起こしたんだ。

@right 悟 determined
[悟] ブレーカーは裏口の横にある。
     落として、暗いうちに棚を開けた。
-> check

*garden
@bg night
@left 茜 worried
@right 悟 calm
@gain brush
裏木戸の下に、折れた絵筆が落ちていた。

[悟] 穂先に群青の絵の具。
     棚についていたのと同じ色だ。

@left 茜 suspicious
@gain ribbon
@set garden = 1
[茜] 木戸の釘に、赤いリボンが引っかかってる。
      これ、渚ちゃんの……？

@right 悟 thinking
[悟] 裏口からこの木戸を抜ければ、浜まで一本道だ。
     人目にもつかない。
-> check

*ask_nagisa
@bg outdoors
@music 会話3
@left 渚 sad
@right 茜 calm
[渚] 停電のとき？　私、裏口から屋台に行ってた。
     リボン、どこかで落としちゃったの。

@left 渚 smile
@gain candy
[渚] お詫びにりんご飴あげる。
     茜さんの分も買ったんだ。

@left 渚 thinking
@right 茜 surprised
@gain timetable
[渚] あと、これ。　町内会のおじさんが配ってたの。
     風のせいで、花火は八時半からだって。

@left 渚 worried
[渚] 空さん、八時から浜で花火を描くって言ってたけど……
     その時間、まだ花火は上がってなかったよ。
-> check

*check
@bg room
@music y3
@left 茜 thinking
@right 悟 calm
茜は手帳を見返した。
-> if corridor = 1 and garden = 1: night
-> else: hub
