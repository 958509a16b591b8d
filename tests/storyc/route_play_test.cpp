// Every route of the demo story played by the real game through kelm-play:
// from the title's Start button to the end of the story and back to the
// title, clicking as a player would. Each route file under routes/ says
// which choices to make and what the play must show: the lines visited in
// order, the music of each stretch, and the items and flags at the end.
//
// A route file, one step a line ('#' starts a comment):
//   start          click Start on the title
//   advance        click on through the message window until a choice
//                  line holds the story (clicks there are ignored) or the
//                  story has ended and the title is back
//   option K       pick text option K (0 to 2)
//   face K         pick cell K of a four-face grid
//   item K         pick cell K of the twelve-item grid
//   expect lines|music|owned|flags N N ...
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Far more clicks than any stretch of the story between two choices needs;
// surplus clicks land on a choice line or on the title, which ignore them.
constexpr int AdvanceClicks = 100;
// A point in the message area that is on no option, no grid cell, no button
// of the message bar and no button of the title.
constexpr const char* AdvancePoint = "100 440";

struct Route {
    std::string name;
    std::string script;  // for kelm-play
    std::map<std::string, std::vector<int>> expect;
};

bool ReadRoute(const fs::path& file, Route* route, std::string* error) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    std::ostringstream script;
    route->name = file.stem().string();
    auto click = [&](int x, int y) { script << "click " << x << ' ' << y << "\nstate\n"; };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        std::string step;
        if (!(words >> step)) continue;
        int k = -1;
        if (step == "start") {
            script << "click 100 400\nframes 2\nstate\n";
        } else if (step == "advance") {
            for (int i = 0; i < AdvanceClicks; ++i) script << "click " << AdvancePoint << "\nstate\n";
        } else if (step == "option" && words >> k && k >= 0 && k < 3) {
            const int y[3] = {350, 375, 407};  // inside each option's click band only
            click(100, y[k]);
        } else if (step == "face" && words >> k && k >= 0 && k < 4) {
            click(128 + 128 * k, 176);
        } else if (step == "item" && words >> k && k >= 0 && k < 12) {
            click(128 + 128 * (k % 4), 56 + 104 * (k / 4));
        } else if (step == "expect" && words >> step) {
            std::vector<int>& values = route->expect[step];
            while (words >> k) values.push_back(k);
        } else {
            *error = file.string() + ":" + std::to_string(number) + ": cannot read '" + line + "'";
            return false;
        }
    }
    route->script = script.str();
    return true;
}

std::string RunPlayer(const std::string& script, int* status) {
    const fs::path file = fs::temp_directory_path() / ("kelm-route-" + std::to_string(getpid()) + ".play");
    std::ofstream(file) << script;
    std::string out;
    FILE* pipe = popen((std::string(KELM_PLAY) + " " + file.string() + " 2>/dev/null").c_str(), "r");
    char buffer[4096];
    size_t n = 0;
    while (pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int w = pipe != nullptr ? pclose(pipe) : -1;
    *status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    fs::remove(file);
    return out;
}

// The few fields of a `state` line the routes look at, all of them before
// the save slots (whose records have a "line" and "flags" of their own).
std::string Head(const std::string& json) { return json.substr(0, json.find("\"slots\"")); }

std::string Text(const std::string& state, const std::string& key) {
    const std::string json = Head(state);
    const size_t at = json.find("\"" + key + "\":\"");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 4;
    return json.substr(start, json.find('"', start) - start);
}

bool Ints(const std::string& state, const std::string& key, std::vector<int>* out) {
    const std::string json = Head(state);
    size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return false;
    at += key.size() + 3;
    const bool list = json[at] == '[';
    const std::string body = json.substr(at + list, json.find(list ? ']' : ',', at) - at - list);
    std::istringstream in(body);
    out->clear();
    for (std::string v; std::getline(in, v, ',');) out->push_back(std::stoi(v));
    return true;
}

void Collapse(std::vector<int>& seen, int value) {
    if (seen.empty() || seen.back() != value) seen.push_back(value);
}

TEST(DemoRoutes, EveryRoutePlaysToTheEndAndBackToTheTitle) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(KELM_ROUTES_DIR)) {
        if (entry.path().extension() == ".route") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 3u) << "a route file for each ending";

    for (const fs::path& file : files) {
        Route route;
        std::string error;
        ASSERT_TRUE(ReadRoute(file, &route, &error)) << error;
        int status = -1;
        const std::string out = RunPlayer(route.script, &status);
        ASSERT_EQ(status, 0) << route.name;

        std::istringstream states(out);
        std::string json, last;
        std::vector<int> lines, music, value;
        bool started = false;
        while (std::getline(states, json)) {
            last = json;
            if (Text(json, "scene") != "Game") continue;
            ASSERT_TRUE(Ints(json, "line", &value)) << "kelm-play's state names no line: " << json;
            started = true;
            Collapse(lines, value[0]);
            if (Ints(json, "bgm", &value)) Collapse(music, value[0]);
        }
        ASSERT_TRUE(started) << route.name << ": Start did not open the game scene";

        EXPECT_EQ(Text(last, "scene"), "Title") << route.name << ": the story should end on the title";
        std::vector<int> owned, flags;
        ASSERT_TRUE(Ints(last, "owned", &owned) && Ints(last, "flags", &flags)) << last;
        const std::map<std::string, const std::vector<int>*> seen = {
            {"lines", &lines}, {"music", &music}, {"owned", &owned}, {"flags", &flags}};
        for (const auto& [what, expected] : route.expect) {
            ASSERT_TRUE(seen.count(what)) << route.name << ": unknown expectation " << what;
            EXPECT_EQ(*seen.at(what), expected) << route.name << ": " << what;
        }
        EXPECT_EQ(route.expect.size(), seen.size()) << route.name << ": expect every one of "
                                                       "lines, music, owned and flags";
    }
}

}  // namespace
