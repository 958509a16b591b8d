// The cast's standing figures: a 396x600 upper-body drawing per expression.
// A look (hair, clothes, colours) is drawn once per character; only the face
// features change from one expression to the next.
#pragma once

#include "tools/resgen/canvas.h"
#include "tools/resgen/shapes.h"

namespace resgen {

enum class HairStyle { Bob, Long, Bun, TwinTails, Short, Ponytail, Hood };
enum class Outfit { Sailor, Cardigan, Yukata, Smock, Vest, Happi, Cloak };
enum class Hat { None, Beret };

struct Look {
    HairStyle hair;
    Outfit outfit;
    Rgba hairColour;
    Rgba eyeColour;
    Rgba skin;
    Rgba clothMain;    // the outfit's main cloth
    Rgba clothSecond;  // collar, shirt or lining
    Rgba accent;       // ribbon, tie, obi, hair tie
    float shoulderHalf;  // half the shoulder width
    float eyeHeight;     // boys' eyes are drawn flatter
    bool glasses;
    Hat hat;
};

// Face geometry shared by every look (sprite pixels).
constexpr float kCx = 198;           // the figure's vertical axis
constexpr float kEyeY = 192;         // eye centres
constexpr float kEyeDx = 34;         // eye centre distance from the axis
constexpr float kBrowY = 162;
constexpr float kMouthY = 236;

enum class Eyes { Open, Glad, Smile, Closed, Wide, Half, Narrow, Sad, WinkRight, Aside, Teary, Blank };
enum class Brows { Neutral, Raised, Angry, Worried, Skeptical, Hidden };
enum class Mouth { Line, Smile, Grin, Oh, Frown, Teeth, Wavy, Pout, Talk, Smirk, Tiny, Hidden };
enum Extra : unsigned {
    NoExtra = 0,
    Blush = 1,
    Sweat = 2,
    Gloom = 4,
    Tears = 8,
    Anger = 16,
    Sparkle = 32,
};

struct Expression {
    Eyes eyes;
    Brows brows;
    Mouth mouth;
    unsigned extras;
};

// The expressions the sheets draw from, frame k using entry k.
constexpr int kExpressionCount = 27;
extern const Expression kExpressions[kExpressionCount];
// The hooded figure's one frame: a face in shadow with glinting eyes.
extern const Expression kHoodedExpression;

// The layers below the face features (back hair, body, head) and above them
// (bangs, glasses), drawn once per look.
struct FigureLayers {
    Canvas below;
    Canvas above;
};
FigureLayers DrawFigureLayers(const Look& look);

// One expression is drawn in two passes around the layer above: eyes, mouth
// and blush go under the bangs; brows and marks (sweat, gloom, anger) are
// drawn over the hair, as drawn characters show them through their fringe.
void DrawFaceFeatures(Canvas& canvas, const Look& look, const Expression& e);
void DrawFaceMarks(Canvas& canvas, const Look& look, const Expression& e);

// Parts of the figure, in the order they are laid down.
void DrawBackHair(Canvas& c, const Look& look);
void DrawBody(Canvas& c, const Look& look);
void DrawHead(Canvas& c, const Look& look);
void DrawFrontHair(Canvas& c, const Look& look);
void DrawGlasses(Canvas& c, const Look& look);
void DrawHat(Canvas& c, const Look& look);

// Fills a shape with a dark outline of `outline` pixels around it, the
// drawn-anime look every figure shares.
void Ink(Canvas& c, const Shape& s, const PaintFn& paint, Rgba line, float outline = 1.8f);
void Ink(Canvas& c, const Shape& s, Rgba fill, float outline = 1.8f);

// The head's skin outline (skull and jaw), used to clip hair and shading.
Shape HeadShape();

}  // namespace resgen
