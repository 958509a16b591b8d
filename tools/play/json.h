// The headless player's output: one line of JSON per `state` or table record.
#pragma once

#include <cstddef>
#include <string>

// A JSON object or array written in one pass; keys and values in order.
class JsonLine {
public:
    JsonLine& Open(char bracket);  // '{' or '['
    JsonLine& Close(char bracket);
    JsonLine& Key(const char* key);
    JsonLine& Int(long v);
    JsonLine& Bool(bool v);
    JsonLine& String(const std::string& utf8);
    // A fixed Shift-JIS buffer, up to its terminator or its end, in UTF-8.
    JsonLine& SjisString(const char* sjis, size_t capacity);
    JsonLine& Ints(const int* values, int count);
    const std::string& str() const { return out_; }

private:
    void Separate();
    std::string out_;
    bool needComma_ = false;
};

// The number of records of a story table by its script name, 0 for an
// unknown name.
int StoryTableSize(const std::string& name);
// Prints record `index` of the named table as one line of JSON.
void PrintTableRecord(const std::string& name, int index);

// Prints the `state` line.
class SceneMgr;
void PrintState(const SceneMgr& scenes, long framesRun, bool running);

// The name `state` gives a scene ("Title", "Game", ...).
class BaseScene;
const char* SceneName(const BaseScene* scene);
