// Problems met every frame are said once per key and topic, and again once
// their topic is forgotten.
#include <gtest/gtest.h>

#include <string>

#include "platform/report_once.h"

namespace {

class ReportOnce : public testing::Test {
protected:
    void SetUp() override { platform::ForgetAllSaid(); }
    void TearDown() override { platform::ForgetAllSaid(); }

    // What `say` printed on stderr.
    template <typename Say>
    static std::string Printed(Say say) {
        testing::internal::CaptureStderr();
        say();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(ReportOnce, SaysEachKeyOncePerTopicWithTheTextAsGiven) {
    const std::string first = Printed([] {
        EXPECT_TRUE(platform::SayOnce("picture", "a.png", "kelm: picture %s: %s\n", "a.png", "damaged"));
        EXPECT_FALSE(platform::SayOnce("picture", "a.png", "kelm: picture %s: %s\n", "a.png", "other"));
        EXPECT_TRUE(platform::SayOnce("picture", "b.png", "kelm: picture %s: %d\n", "b.png", 7));
        // The same key under another topic is another problem.
        EXPECT_TRUE(platform::SayOnce("sound", "a.png", "kelm: sound %s\n", "a.png"));
    });
    EXPECT_EQ(first, "kelm: picture a.png: damaged\nkelm: picture b.png: 7\nkelm: sound a.png\n");
}

TEST_F(ReportOnce, ForgettingATopicLeavesTheOthersSaid) {
    // "pic" is the start of "picture", and its key the rest of the name: the
    // topics must still be told apart.
    Printed([] {
        platform::SayOnce("picture", "x", "1\n");
        platform::SayOnce("pic", "turex", "2\n");
        platform::SayOnce("pic", "y", "3\n");
    });
    platform::ForgetSaid("pic");
    const std::string again = Printed([] {
        platform::SayOnce("picture", "x", "1\n");
        platform::SayOnce("pic", "turex", "2\n");
        platform::SayOnce("pic", "y", "3\n");
    });
    EXPECT_EQ(again, "2\n3\n");

    platform::ForgetAllSaid();
    EXPECT_EQ(Printed([] { platform::SayOnce("picture", "x", "1\n"); }), "1\n");
}

}  // namespace
