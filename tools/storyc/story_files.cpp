/*
 * Turns a compiled story into the five comma-separated files the game reads, then puts them on
 * disk as a set. FormatStoryFiles builds the bytes in memory with one function per record type,
 * and WriteStoryFiles works on those bytes alone, in three passes: write the temporaries, look at
 * the targets, then rename. A record's position in its vector becomes its line in the file, so the
 * order of the vectors must be kept.
 */
#include "tools/storyc/story_files.h"

#include <filesystem>
#include <fstream>

namespace storyc {
namespace {

void Field(std::string& out, int32_t value, bool last = false) {
    out += std::to_string(value);
    out += last ? '\n' : ',';
}

// Text is copied unescaped and always followed by a comma, so it must hold no comma or line feed
// of its own and cannot be a record's last column.
void Field(std::string& out, const char* text) {
    out += text;
    out += ',';
}

std::string Lines(const CompiledStory& story) {
    std::string out;
    for (const LineRecord& l : story.lines) {
        Field(out, l.rowCount);
        for (const auto& row : l.rows) Field(out, row);
        // This order is the column order of the file. Counting from 0, rowCount is column 0, three
        // rows follow, and stageShown is 4, which puts column12 and column18 at the numbers in
        // their names.
        for (int32_t v : {l.stageShown, l.leftCharacter, l.rightCharacter, l.leftExpression,
                          l.rightExpression, l.speakerSide, l.background, l.gainItem, l.column12,
                          l.choice, l.branch, l.flagSet, l.bgm, l.nextLine, l.column18}) {
            Field(out, v);
        }
        Field(out, l.soundEffect, true);
    }
    return out;
}

std::string Choices(const CompiledStory& story) {
    std::string out;
    for (const ChoiceRecord& c : story.choices) {
        Field(out, c.kind);
        Field(out, c.count);
        // The twelfth target ends the record; unused targets are written too, so the line keeps
        // its 14 columns.
        for (int k = 0; k < 12; ++k) Field(out, c.targets[k], k == 11);
    }
    return out;
}

std::string Branches(const CompiledStory& story) {
    std::string out;
    for (const BranchRecord& b : story.branches) {
        Field(out, b.kind);
        // All the indices come before all the values: kind, three indices, three values and two
        // lines make the nine columns.
        for (int32_t v : b.testIndex) Field(out, v);
        for (int32_t v : b.testValue) Field(out, v);
        Field(out, b.thenLine);
        Field(out, b.elseLine, true);
    }
    return out;
}

std::string FlagSets(const CompiledStory& story) {
    std::string out;
    for (const FlagSetRecord& f : story.flagSets) {
        Field(out, f.flagIndex);
        Field(out, f.value, true);
    }
    return out;
}

std::string Items(const CompiledStory& story) {
    std::string out;
    for (const ItemRecord& item : story.items) {
        out += item.name;
        out += ',';
        out += item.description1;
        out += ',';
        out += item.description2;
        out += '\n';
    }
    return out;
}

}  // namespace

void FormatStoryFiles(const CompiledStory& story, StoryFileText (&files)[kStoryFileCount]) {
    files[0] = {"lines_test.dat", 20, 512, Lines(story)};
    files[1] = {"choice_test.dat", 14, 128, Choices(story)};
    files[2] = {"branch_test.dat", 9, 128, Branches(story)};
    files[3] = {"flagset_test.dat", 2, 64, FlagSets(story)};
    files[4] = {"items_test.dat", 3, 256, Items(story)};
}

bool WriteStoryFiles(const StoryFileText (&files)[kStoryFileCount], const std::string& outDir,
                     std::string* error) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(outDir) / "resource" / "text";
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        *error = folder.string() + ": " + code.message();
        return false;
    }
    // The five files refer to each other's records by number, so the game
    // must never read new lines with old choices: every file is written
    // beside its target first, and none replaces its target until all five
    // are written and every target can be replaced.
    fs::path temporaries[kStoryFileCount];
    // Counts the temporaries opened so far, so that fail removes exactly these.
    int written = 0;
    auto fail = [&](const std::string& message) {
        for (int k = 0; k < written; ++k) fs::remove(temporaries[k], code);
        *error = message;
        return false;
    };
    for (const StoryFileText& file : files) {
        const fs::path temporary = folder / (std::string(file.name) + ".new");
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fail(temporary.string() + ": cannot write");
        temporaries[written++] = temporary;
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // Flushing here brings a full disk to light while the old files are still in place; the
        // destructor would drop the error.
        if (!out.flush()) return fail(temporary.string() + ": cannot write");
    }
    for (const StoryFileText& file : files) {
        const fs::path path = folder / file.name;
        // The link itself is examined, not what it points to, so a symbolic link is refused just
        // as a folder is. A missing target passes, as on a first build.
        const fs::file_status status = fs::symlink_status(path, code);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            return fail(path.string() + ": is not a file, so it cannot be replaced; nothing "
                                        "was replaced");
        }
    }
    for (int k = 0; k < kStoryFileCount; ++k) {
        const fs::path path = folder / files[k].name;
        fs::rename(temporaries[k], path, code);
        if (code) {
            const std::string message = path.string() + ": " + code.message();
            for (int j = k; j < kStoryFileCount; ++j) fs::remove(temporaries[j], code);
            *error = message;
            return false;
        }
    }
    return true;
}

}  // namespace storyc
