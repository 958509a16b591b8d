// The headless player's script: one command a line, parsed whole before
// anything runs so that a malformed line stops the player before it starts.
#pragma once

#include <string>
#include <vector>

enum class Op { Move, Press, Release, Wheel, TouchDown, TouchMove, TouchUp, Frames, Shot, State, Table, Expect };

// What an `expect` command checks, against the game after the last frame run.
enum class Expect { Scene, Line, Flag, Item };

struct Command {
    Op op;
    int a = 0, b = 0;     // move, touch down/move: x, y; press/release: button mask; frames: count; table: first, last;
                          // expect: line, flag index and value, item index (-1: by name) and held
    double wheel = 0;     // wheel: notches
    std::string text;     // shot: file; table: name; expect: scene or item name
    int lineNumber = 0;
    Expect expect = Expect::Scene;
};

// The scenes `expect scene` and `state` name, each between spaces:
// " Title Load Game Config End ".
std::string SceneNames();

// Parses the script. On a malformed line returns false and sets `error` to
// "line N: reason".
bool ParseScript(const std::string& script, std::vector<Command>* commands, std::string* error);
