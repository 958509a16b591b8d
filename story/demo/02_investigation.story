# 第二幕：調査。飾り棚を調べ、廊下・庭・ziの三か所を回る。
# 廊下と庭を両方調べると夜の場面へ進む。

*investigate
@music y3
@left raz determined
@right 文 sad
[raz] 文さん、私たちで探してみます。
      まず、棚を見せてください。

@gain key
[文] ありがとう……。これが棚の鍵。
     ずっと私が持っていたのよ。

@left vu pondering
@right none
[vu] 鍵は文さんのポケット。　棚は閉じたまま。
     なのに、蝶番のねじだけが外されている。

@left raz suspicious
@gain paint
[raz] ガラスの端に、青い絵の具がついてる。
      まだ乾いてない。

*hub
@left raz thinking
@right vu calm
次はどこを調べよう。

+ 廊下を調べる -> corridor
+ 庭に出てみる -> garden
+ ziに話を聞く -> ask_zi

*corridor
@bg corridor
@left raz calm
@right vu thinking
@gain sand
廊下には、濡れた砂が点々と落ちていた。

[vu] 浜から誰かが戻ってきたんだ。
     足跡の大きさは……大人だね。

@left raz surprised
@gain photo
[raz] これ、写真？
      鈴を持ったおばあさんが写ってる。

@right vu suspicious
[vu] 裏に「一九六〇年」。ずいぶん古い。
     誰かが落としたのかな。

@left raz thinking
@gain memo
@set corridor = 1
くずかごの中に、丸めた紙切れがあった。

[raz] 「八時　ブレーカー　裏口」……
      停電は、誰かがわざと起こしたんだ。

@right vu determined
[vu] ブレーカーは裏口の横にある。
     落として、暗いうちに棚を開けた。
-> check

*garden
@bg night
@left raz worried
@right vu calm
@gain brush
裏木戸の下に、折れた絵筆が落ちていた。

[vu] 穂先に群青の絵の具。
     棚についていたのと同じ色だ。

@left raz suspicious
@gain ribbon
@set garden = 1
[raz] 木戸の釘に、赤いリボンが引っかかってる。
      これ、ziの……？

@right vu thinking
[vu] 裏口からこの木戸を抜ければ、浜まで一本道だ。
     人目にもつかない。
-> check

*ask_zi
@bg outdoors
@music 会話3
@left zi sad
@right raz calm
[zi] 停電のとき？　私、裏口から屋台に行ってた。
     リボン、どこかで落としちゃったの。

@left zi smile
@gain candy
[zi] お詫びにりんご飴あげる。
     raz さんの分も買ったんだ。

@left zi thinking
@right raz surprised
@gain timetable
[zi] あと、これ。　町内会のおじさんが配ってたの。
     風のせいで、花火は八時半からだって。

@left zi worried
[zi] 空さん、八時から浜で花火を描くって言ってたけど……
     その時間、まだ花火は上がってなかったよ。
-> check

*check
@bg room
@music y3
@left raz thinking
@right vu calm
raz は手帳を見返した。
-> if corridor = 1 and garden = 1: night
-> else: hub
