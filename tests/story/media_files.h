// Pictures and sounds made by the tests themselves, so a loader can be
// checked against a file whose every pixel or sample is known.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A width x height RGBA PNG whose pixel (x, y) is colour(x, y), 0xRRGGBBAA.
bool WriteTestPng(const std::string& path, int width, int height,
                  const std::function<uint32_t(int x, int y)>& colour);

// A short mono Ogg Vorbis file (a quiet tone of `seconds`).
bool WriteTestOgg(const std::string& path, double seconds);

// The demo's game description (resource/game.dat) as kelm-storyc writes it
// from the built-in cast and music: a test folder that loads the cast or
// the music needs one, as every game folder has.
std::string DemoDescription();
