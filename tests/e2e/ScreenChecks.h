#pragma once
// What a screen shows, judged on the drawn frame: every text lies inside the
// picture and inside the box it belongs to (its widget, or the balloon it is
// printed in), measured from the pixels its glyphs change; every text stands
// out from what lies behind it; no enabled button is covered by a character,
// a balloon or a face; no balloon covers another balloon or a HUD button.
//
// The judging functions work on frames alone, so that small pictures can try
// them; ScreenInspector gathers the frames from the live GUI of a running
// game by drawing the current frame again with parts of it left out. Every
// drawing shows the same moment (the clock stands still and the animations
// are held where the frame left them), so only what is left out differs.
//
//     ScreenInspector inspector;
//     ...after each frame while the screen settles: inspector.ForgetPrintedTexts();
//     ...after the frame to judge:
//     const std::vector<std::string> faults = inspector.Inspect(game, frame);
//
// ContactSheet lays small copies of many frames side by side in one picture.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace Mirabon {
class Game;
}

namespace Mirabon::EndToEnd {

// A box of frame pixels, rows counted from the bottom as the GUI counts;
// right and top are one past the last column and row.
struct FrameBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool Empty() const { return right <= left || top <= bottom; }
    bool operator==(const FrameBox&) const = default;
};

std::string Describe(const FrameBox& box);

// The least box around the pixels in which two frames of one size differ;
// nothing when they are the same.
std::optional<FrameBox> ChangedBox(const QuenzaEngine::Image& a, const QuenzaEngine::Image& b);

// How many pixels of the box differ between two frames of one size.
std::size_t ChangedPixels(const QuenzaEngine::Image& a, const QuenzaEngine::Image& b,
                          const FrameBox& box);

// A digest of what the GUI shows after a frame: every visible widget's place,
// size, colour and opacity and every text line it printed with its colour.
// Two frames with one digest show their panels and texts at rest (the
// animations of the pictures aside). The café's customers, who walk up and
// wait all day long, are left aside (the game gives them).
std::uint64_t ShownLayout(const Game* game);

// How far a text's glyphs may reach past its box: their anti-aliased edge
// and outline.
constexpr int kGlyphSlack = 2;
// A part in front must hide more than this share of the part behind it, and
// more than kLeastCoveredPixels, to cover it: edges that merely touch do not.
constexpr double kCoveredShare = 0.02;
constexpr std::size_t kLeastCoveredPixels = 24;

// What is wrong with one printed text: `alone` is the frame with this text
// and no other, `behind` the frame without any text, `within` the box the
// glyphs must stay in (the widget's or the balloon's). Each fault names the
// text by its label. A text that changes no pixel has nothing wrong.
//
// A text stands out when its strokes do against what lies behind them, or,
// for a text drawn with an outline, when its fill does against its own
// outline (the ground it stands on wherever it is printed): the better of
// TextContrast and InkContrast. A text caught fading in or out on a screen
// that never rests (`fading`) is judged by its box alone.
//
// A text printed straight over a scene (`wholeWord`: the words that land over
// the café) must also read as a whole word against what lies around it: its
// WordContrast must reach the same ratio, since its outline alone leaves a
// fill of the ground's own lightness faint.
std::vector<std::string> TextFaults(const std::string& label, const FrameBox& within,
                                    const QuenzaEngine::Image& alone,
                                    const QuenzaEngine::Image& behind, bool fading = false,
                                    bool wholeWord = false);

// The contrast of the pixels a text changes against the same pixels behind
// it, reached by a quarter of them (the strokes' cores).
double TextContrast(const QuenzaEngine::Image& alone, const QuenzaEngine::Image& behind,
                    const FrameBox& glyphs);

// The contrast between the text's own lightest and darkest ink: of the
// pixels it changes, the luminance a tenth of them reach at the light end
// against the one a tenth reach at the dark end. For a text of one ink this
// is at most its contrast against its ground (its edges blend into the
// ground); for an outlined text it is its fill against its outline.
double InkContrast(const QuenzaEngine::Image& alone, const QuenzaEngine::Image& behind,
                   const FrameBox& glyphs);

// How deep inside a text's strokes (in pixels from any pixel the text leaves
// unchanged) a body must lie, and how far around its glyphs its
// surroundings reach.
constexpr int kBodyDepth = 3;
constexpr int kSurroundingMargin = 6;

// How a text reads as a whole word against the ground around it: its fill
// against its surroundings (the median luminance of the pixels of `behind`
// it leaves unchanged within kSurroundingMargin of its glyphs). The fill is
// the ink deeper than kBodyDepth inside its strokes at the end away from
// the ink of its edge (an outlined text's outline): the luminance a tenth of
// those pixels reach at that end. Nothing when no stroke reaches that deep;
// TextContrast judges such thin strokes.
std::optional<double> WordContrast(const QuenzaEngine::Image& alone,
                                   const QuenzaEngine::Image& behind, const FrameBox& glyphs);

// How much of a part at the back a part in front of it hides: `all` is the
// frame with both, `withoutFront` the frame with the front part left out,
// `withoutBoth` with both left out. The back part shows at the pixels that
// leaving it out changes (the front one left out); the front one hides
// those of them that leaving the front out changes too. It covers the back
// part once it hides more than an edge of it.
struct Overlap {
    std::size_t hidden = 0;
    std::size_t back = 0;
    bool covers = false;
};
Overlap OverlapOf(const QuenzaEngine::Image& all, const QuenzaEngine::Image& withoutFront,
                  const QuenzaEngine::Image& withoutBoth);

// The parts of the GUI a screen is judged by.
enum class PartKind { Character, Balloon, Face, EnabledButton, HudButton };

struct ScreenPart {
    PartKind kind = PartKind::Character;
    std::string label;
    QuenzaEngine::GUIWindow* widget = nullptr;
    FrameBox box;
};

// Judges the frames of a live GUI (the engine's GUI manager on OpenGL).
class ScreenInspector {
public:
    // The text lines of a frame are kept by the widgets only while it is
    // drawn; after each frame before the one judged, this empties them, so
    // that the lines the judged frame prints are known.
    void ForgetPrintedTexts();

    // Judges the frame just drawn (held in `frame`, 24 bits) and lists its
    // faults; the game gives the HUD's buttons and the café's customers. On
    // a screen judged while it moves (`resting` false: the credits as they
    // scroll), the texts printed not yet or no longer opaque are fading.
    std::vector<std::string> Inspect(const Game* game, QuenzaEngine::Image& frame,
                                     bool resting = true);

    // The parts found by the last Inspect.
    const std::vector<ScreenPart>& Parts() const { return parts; }
    // How many times the last Inspect drew the frame.
    int Drawings() const { return drawings; }

private:
    std::vector<ScreenPart> parts;
    int drawings = 0;
};

// The frame scaled down by the factor, 24 bits.
void Shrink(const QuenzaEngine::Image& frame, unsigned factor, QuenzaEngine::Image& out);

// The pictures, all of one size, side by side in rows of `columns`, the
// first at the top left, with a gap of `gap` dark pixels around each.
void ContactSheet(const std::vector<const QuenzaEngine::Image*>& pictures, unsigned columns,
                  unsigned gap, QuenzaEngine::Image& sheet);

}  // namespace Mirabon::EndToEnd
