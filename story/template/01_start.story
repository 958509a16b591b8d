# The smallest whole story: a start, a choice of words and one of faces, an
# item that a branch tests, music of its own and two endings. Copy this
# folder and write your own over it.

@bg room
@music morning
@left 灯 smile
[灯] ここから物語が始まる。
     二行目は字下げして続ける。

@right 守 calm
[守] 物置の前で、何かが光っている。
     拾ってみる？

+ 拾う。 -> pick_up
+ 放っておく。 -> door

*pick_up
@gain key
[守] 古い鍵だ。誰が持っていよう？
-> face 灯: akari_keeps
-> face 守: door

*akari_keeps
[灯] わたしが預かるね。

*door
@music mystery
[灯] 扉には鍵がかかっている。
-> if has key: open
-> else: closed

*open
@set ending = 1
[灯] 鍵が合った！　扉が開いたよ。
-> end

*closed
@set ending = 2
[守] 開かないね。今日は帰ろう。
-> end
