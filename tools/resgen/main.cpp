// kelm-resgen OUTDIR [FAMILY...]
//
// Draws every picture and synthesises every sound of the game into the game
// folder OUTDIR. The labels are drawn with the baked fonts already in
// OUTDIR/resource. Naming families (title, system, backgrounds, characters,
// items, music, effects, icon) makes only those, which is handy while drawing.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/resgen/pictures.h"

namespace {

struct Family {
    const char* name;
    bool needsFonts;
    void (*add)(resgen::Output&, const resgen::Fonts&, resgen::Jobs*);
};

// The slow families first, so that two threads finish close together.
const Family kFamilies[] = {
    {"music", false, [](resgen::Output& o, const resgen::Fonts&, resgen::Jobs* j) { resgen::AddMusicJobs(o, j); }},
    {"characters", false, [](resgen::Output& o, const resgen::Fonts&, resgen::Jobs* j) { resgen::AddCharacterJobs(o, j); }},
    {"backgrounds", true, resgen::AddBackgroundJobs},
    {"items", true, resgen::AddItemJobs},
    {"effects", false, [](resgen::Output& o, const resgen::Fonts&, resgen::Jobs* j) { resgen::AddSoundEffectJobs(o, j); }},
    {"title", true, resgen::AddTitleJobs},
    {"system", true, resgen::AddSystemJobs},
    {"icon", false, [](resgen::Output& o, const resgen::Fonts&, resgen::Jobs* j) { resgen::AddIconJobs(o, j); }},
};

bool Wanted(const char* name, int argc, char** argv) {
    if (argc <= 2) return true;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelm-resgen OUTDIR [FAMILY...]\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        bool known = false;
        for (const Family& f : kFamilies) known = known || std::strcmp(argv[i], f.name) == 0;
        if (!known) {
            std::fprintf(stderr, "kelm-resgen: unknown family %s\n", argv[i]);
            return 2;
        }
    }
    resgen::Output out(argv[1]);
    bool needFonts = false;
    for (const Family& f : kFamilies) needFonts = needFonts || (f.needsFonts && Wanted(f.name, argc, argv));
    resgen::Fonts fonts;
    const std::string story = out.root() + "/resource/azuki.dft";
    const std::string small = out.root() + "/resource/default.dft";
    if (needFonts && (!fonts.story.Load(story.c_str()) || !fonts.small.Load(small.c_str()))) {
        std::fprintf(stderr, "kelm-resgen: the baked fonts %s and %s are needed for the labels\n",
                     story.c_str(), small.c_str());
        return 1;
    }
    resgen::Jobs jobs;
    for (const Family& f : kFamilies)
        if (Wanted(f.name, argc, argv)) f.add(out, fonts, &jobs);
    // Two threads: the build machine has two cores, shared with the rest of
    // the build.
    return resgen::RunJobs(jobs, 2) ? 0 : 1;
}
