# The smallest whole story: a start, a choice, an item that a branch tests,
# and two endings. Copy this folder and write your own over it.

@bg room
@music y1
@left 茜 smile
[茜] ここから物語が始まる。
     二行目は字下げして続ける。

@right 悟 calm
[悟] 物置の前で、何かが光っている。
     拾ってみる？

+ 拾う。 -> pick_up
+ 放っておく。 -> door

*pick_up
@gain key
[悟] 古い鍵だ。

*door
[茜] 扉には鍵がかかっている。
-> if has key: open
-> else: closed

*open
@set ending = 1
[茜] 鍵が合った！　扉が開いたよ。
-> end

*closed
@set ending = 2
[悟] 開かないね。今日は帰ろう。
-> end
