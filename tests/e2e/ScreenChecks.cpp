/*
 * Checks a drawn game frame for unreadable text and for parts drawn over parts they may not cover,
 * by drawing the frame again with pieces left out and comparing the pictures pixel by pixel.
 * ScreenInspector::Inspect records which widgets printed text and sorts customers' pictures,
 * balloons, faces, story characters and buttons into parts. Each part's box is taken from what
 * leaving it out changes. Every printed line is then drawn alone and compared with a frame holding
 * no text, and each forbidden pair of parts whose boxes meet is drawn without both to measure the
 * cover. ShownLayout digests what the visible widgets show, and Shrink and ContactSheet scale
 * frames down and lay them side by side.
 */
#include "tests/e2e/ScreenChecks.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/CameraManager.h"
#include "engine/render/LightManager.h"
#include "engine/render/RenderSystem.h"
#include "game/app/GUILevelCompleteWindow.h"
#include "game/app/Game.h"
#include "game/app/GameLogicBackdrop.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/CustomerMood.h"
#include "game/gameplay/GameLogic.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowBase.h"
#include "tests/sampledata/gl/TextContrast.h"

namespace Mirabon::EndToEnd {

using QuenzaEngine::GUIWindow;
using QuenzaEngine::Image;

namespace {

// Both images must hold the pixel (x, y); nothing here checks bounds.
bool SamePixel(const Image& a, const Image& b, int x, int y) {
    return SampleData::TestSupport::SamePixel(
        a.GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)),
        b.GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
}

// Boxes are half-open (right and top exclusive), and a negative amount shrinks: Grown({0,0,10,10},
// -1) gives {1,1,9,9}.
FrameBox Grown(const FrameBox& box, int by) {
    return {box.left - by, box.bottom - by, box.right + by, box.top + by};
}

// Edges may coincide, so a box is inside itself.
bool Inside(const FrameBox& inner, const FrameBox& outer) {
    return inner.left >= outer.left && inner.bottom >= outer.bottom && inner.right <= outer.right &&
           inner.top <= outer.top;
}

// The comparisons are strict, so boxes that only touch along an edge do not meet, and the empty
// FrameBox{} at the origin meets no box with non-negative coordinates.
bool Meet(const FrameBox& a, const FrameBox& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Clamps each edge into [0, width] and [0, height] so loops over the result stay inside the image;
// a box lying wholly outside ends with no width or no height.
FrameBox Clipped(const FrameBox& box, const Image& frame) {
    const int width = static_cast<int>(frame.GetWidth());
    const int height = static_cast<int>(frame.GetHeight());
    return {std::clamp(box.left, 0, width), std::clamp(box.bottom, 0, height),
            std::clamp(box.right, 0, width), std::clamp(box.top, 0, height)};
}

// Both tests are strict: the count must pass the fixed floor and also the given share of `of`.
bool Enough(std::size_t covered, std::size_t of) {
    return covered > kLeastCoveredPixels && static_cast<double>(covered) > kCoveredShare * of;
}

}  // namespace

// For {10,20,40,30} this gives "[10,20 30x10]".
std::string Describe(const FrameBox& box) {
    char text[96];
    std::snprintf(text, sizeof(text), "[%d,%d %dx%d]", box.left, box.bottom, box.right - box.left,
                  box.top - box.bottom);
    return text;
}

// Scans all of `a`, so `b` must be at least as large. The result is the smallest half-open box
// holding every differing pixel, and it is empty when the images match: a lone difference at (3,5)
// gives {3,5,4,6}.
std::optional<FrameBox> ChangedBox(const Image& a, const Image& b) {
    std::optional<FrameBox> box;
    for (int y = 0; y < static_cast<int>(a.GetHeight()); ++y) {
        for (int x = 0; x < static_cast<int>(a.GetWidth()); ++x) {
            if (SamePixel(a, b, x, y)) {
                continue;
            }
            if (!box) {
                box = FrameBox{x, y, x + 1, y + 1};
            } else {
                box->left = std::min(box->left, x);
                box->right = std::max(box->right, x + 1);
                box->bottom = std::min(box->bottom, y);
                box->top = std::max(box->top, y + 1);
            }
        }
    }
    return box;
}

// Only the part of the box that lies within `a` is counted.
std::size_t ChangedPixels(const Image& a, const Image& b, const FrameBox& box) {
    const FrameBox clipped = Clipped(box, a);
    std::size_t count = 0;
    for (int y = clipped.bottom; y < clipped.top; ++y) {
        for (int x = clipped.left; x < clipped.right; ++x) {
            count += SamePixel(a, b, x, y) ? 0 : 1;
        }
    }
    return count;
}

// `alone` is the frame with one text line drawn and `behind` the same frame with no text, so the
// pixels that differ are that line's glyphs. A line that changes nothing yields no faults. At most
// one placement fault is reported: the edge check comes first, and only glyphs clear of the
// picture's outermost pixels are then held to `within` grown by kGlyphSlack.
std::vector<std::string> TextFaults(const std::string& label, const FrameBox& within,
                                    const Image& alone, const Image& behind, bool fading,
                                    bool wholeWord) {
    std::vector<std::string> faults;
    const std::optional<FrameBox> glyphs = ChangedBox(alone, behind);
    if (!glyphs) {
        return faults;
    }
    const FrameBox picture{0, 0, static_cast<int>(alone.GetWidth()),
                           static_cast<int>(alone.GetHeight())};
    // Glyphs that reach the picture's edge run on past it.
    if (!Inside(*glyphs, Grown(picture, -1))) {
        faults.push_back(label + ": cut at the picture's edge, glyphs " + Describe(*glyphs));
    } else if (!Inside(*glyphs, Grown(within, kGlyphSlack))) {
        faults.push_back(label + ": glyphs " + Describe(*glyphs) + " run out of " +
                         Describe(within));
    }
    // The larger of the two measures counts, so a text passes if either its contrast against what
    // is behind it or the spread of its own ink is high enough. Fading texts skip both contrast
    // checks.
    const double contrast =
        std::max(TextContrast(alone, behind, *glyphs), InkContrast(alone, behind, *glyphs));
    if (!fading && contrast < SampleData::TestSupport::kLeastContrast) {
        char text[64];
        std::snprintf(text, sizeof(text), ": contrast %.2f at ", contrast);
        faults.push_back(label + text + Describe(*glyphs));
    }
    // Only whole-word texts that are not fading get this check, and a missing measure reports
    // nothing.
    if (const std::optional<double> word =
            wholeWord && !fading ? WordContrast(alone, behind, *glyphs) : std::nullopt;
        word && *word < SampleData::TestSupport::kLeastContrast) {
        char text[80];
        std::snprintf(text, sizeof(text), ": word contrast %.2f against its surroundings at ",
                      *word);
        faults.push_back(label + text + Describe(*glyphs));
    }
    return faults;
}

// Measures a text's fill against the middle luminance of the unchanged pixels in a margin of
// kSurroundingMargin around the glyphs. Changed pixels are sorted by depth into the strokes, the
// ink one layer inside the rim shows whether an outline is darker or lighter than the strokes, and
// the fill is taken from the far end of the deep ink. Returns nothing when the margin is empty or
// any group of pixels is.
std::optional<double> WordContrast(const Image& alone, const Image& behind,
                                   const FrameBox& glyphs) {
    const FrameBox around = Clipped(Grown(glyphs, kSurroundingMargin), alone);
    const int width = around.right - around.left;
    const int height = around.top - around.bottom;
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // Each changed pixel's depth: its distance, in steps to any of its
    // eight neighbours, from the nearest pixel the text leaves unchanged.
    std::vector<int> depth(static_cast<std::size_t>(width * height), 0);
    // Row-major index into the margin box; at() returns a reference so the passes can write
    // depths.
    const auto at = [&](int x, int y) -> int& {
        return depth[static_cast<std::size_t>(y * width + x)];
    };
    // Pixels outside the margin box count as unchanged, with depth 0.
    const auto near = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : at(x, y);
    };
    std::vector<double> surroundings;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unchanged pixels are never given a depth, so theirs stays 0, and their luminance is
            // taken from the frame behind as the surroundings.
            if (SamePixel(alone, behind, around.left + x, around.bottom + y)) {
                surroundings.push_back(SampleData::TestSupport::PixelLuminance(
                    behind.GetPixel(static_cast<std::uint32_t>(around.left + x),
                                    static_cast<std::uint32_t>(around.bottom + y))));
                continue;
            }
            // First pass, from the bottom-left: takes the four neighbours already visited (left
            // and the three below) plus one.
            at(x, y) = 1 + std::min({near(x - 1, y), near(x - 1, y - 1), near(x, y - 1),
                                     near(x + 1, y - 1)});
        }
    }
    // Second pass, from the top-right, lowers each depth through the other four neighbours.
    // Together the passes give each step to any of the eight neighbours a cost of 1: a stroke
    // three pixels wide gets depths 1, 2, 1 across it.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            if (at(x, y) > 0) {
                at(x, y) = std::min({at(x, y), 1 + near(x + 1, y), 1 + near(x + 1, y + 1),
                                     1 + near(x, y + 1), 1 + near(x - 1, y + 1)});
            }
        }
    }
    // The edge's ink just inside the glyphs' anti-aliased rim (an outlined
    // text's outline) and the ink deep inside the strokes.
    std::vector<double> edge;
    std::vector<double> body;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double luminance = SampleData::TestSupport::PixelLuminance(
                alone.GetPixel(static_cast<std::uint32_t>(around.left + x),
                               static_cast<std::uint32_t>(around.bottom + y)));
            // Depth 1 is the outermost anti-aliased ring and is left out. Depths above 2 and not
            // above kBodyDepth fall in neither group.
            if (at(x, y) == 2) {
                edge.push_back(luminance);
            } else if (at(x, y) > kBodyDepth) {
                body.push_back(luminance);
            }
        }
    }
    // Strokes too thin to reach past kBodyDepth, or glyphs with no unchanged pixel around them,
    // give no measure.
    if (body.empty() || edge.empty() || surroundings.empty()) {
        return std::nullopt;
    }
    // Returns the value at the given fraction of the sorted order, found with nth_element, which
    // reorders the vector in place. With 11 values, 0.9 picks index 9. The vector must not be
    // empty, which the check above ensures.
    const auto share = [](std::vector<double>& values, double part) {
        const auto n = static_cast<std::size_t>(part * static_cast<double>(values.size() - 1));
        std::nth_element(values.begin(), values.begin() + n, values.end());
        return values[n];
    };
    // The fill: the end of the deep ink away from the edge's ink (the
    // strokes' middles, past where they blend into the outline).
    const double rim = share(edge, 0.5);
    // If the rim is no lighter than the body's median, the lightest tenth of the body is taken,
    // otherwise the darkest tenth: a dark outline around light letters gives the body's light end
    // as the fill.
    const double fill = rim <= share(body, 0.5) ? share(body, 0.9) : share(body, 0.1);
    return Tools::Contrast(fill, share(surroundings, 0.5));
}

// The clipped edges are never negative, so the unsigned casts keep their values.
double TextContrast(const Image& alone, const Image& behind, const FrameBox& glyphs) {
    const FrameBox clipped = Clipped(glyphs, alone);
    return SampleData::TestSupport::ShownContrast(
        alone, behind,
        {static_cast<unsigned>(clipped.left), static_cast<unsigned>(clipped.bottom),
         static_cast<unsigned>(clipped.right), static_cast<unsigned>(clipped.top)});
}

// The contrast between the light and dark ends of the text's own ink, each taken a tenth of the
// way in so that a few stray pixels do not decide it. With 101 ink pixels, tenth is 10: dark is
// the 11th darkest and light the 11th lightest. Returns 1.0 when the glyph box holds no changed
// pixel.
double InkContrast(const Image& alone, const Image& behind, const FrameBox& glyphs) {
    const FrameBox clipped = Clipped(glyphs, alone);
    std::vector<double> inks;
    for (int y = clipped.bottom; y < clipped.top; ++y) {
        for (int x = clipped.left; x < clipped.right; ++x) {
            if (!SamePixel(alone, behind, x, y)) {
                inks.push_back(SampleData::TestSupport::PixelLuminance(
                    alone.GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y))));
            }
        }
    }
    if (inks.empty()) {
        return 1.0;
    }
    const std::size_t tenth = (inks.size() - 1) / 10;
    std::nth_element(inks.begin(), inks.begin() + tenth, inks.end());
    const double dark = inks[tenth];
    // This second selection reorders the vector again, which is why the dark value is read before
    // it.
    std::nth_element(inks.begin(), inks.end() - 1 - tenth, inks.end());
    const double light = inks[inks.size() - 1 - tenth];
    return Tools::Contrast(light, dark);
}

// `back` counts the pixels the back part draws (where leaving out the front and then the back
// changes the picture). `hidden` counts those that the front also changes, by comparing the full
// frame with the frame without the front. All three images must be the same size.
Overlap OverlapOf(const Image& all, const Image& withoutFront, const Image& withoutBoth) {
    Overlap overlap;
    for (int y = 0; y < static_cast<int>(all.GetHeight()); ++y) {
        for (int x = 0; x < static_cast<int>(all.GetWidth()); ++x) {
            if (!SamePixel(withoutFront, withoutBoth, x, y)) {
                ++overlap.back;
                overlap.hidden += SamePixel(all, withoutFront, x, y) ? 0 : 1;
            }
        }
    }
    overlap.covers = Enough(overlap.hidden, overlap.back);
    return overlap;
}

namespace {

// The order must match PartKind's enumerators, since KindName indexes this array by the kind's
// value.
constexpr const char* kKindNames[] = {"character", "balloon", "face", "button", "HUD button"};

const char* KindName(PartKind kind) {
    return kKindNames[static_cast<int>(kind)];
}

// Every widget the GUI manager holds, in drawing order.
std::vector<GUIWindow*> Widgets() {
    const QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
    std::vector<GUIWindow*> widgets;
    // Each table's slots may hold null entries, which are skipped.
    const auto add = [&widgets](const auto& table) {
        for (auto* widget : table.slots) {
            if (widget != nullptr) {
                widgets.push_back(widget);
            }
        }
    };
    add(gui->GetWindows());
    add(gui->GetButtons());
    add(gui->GetCheckBoxes());
    add(gui->GetEditBoxes());
    add(gui->GetSliders());
    add(gui->GetScrolls());
    return widgets;
}

// The lines a widget printed in the last frame: the leading ones that are
// not empty (an empty text is never printed, and the lines of the frame
// before were emptied).
int PrintedLines(const GUIWindow& widget) {
    // Counting stops at the first empty line, so a non-empty line after an empty one is not
    // counted.
    int count = 0;
    while (static_cast<std::size_t>(count) < widget.textLines.size() &&
           !widget.textLines[static_cast<std::size_t>(count)]->text.empty()) {
        ++count;
    }
    return count;
}

// Walks the parent chain from the widget itself, so a widget is within itself. A null ancestor is
// never matched, because the loop stops before comparing a null pointer.
bool IsWithin(const GUIWindow* widget, const GUIWindow* ancestor) {
    for (; widget != nullptr; widget = widget->parent) {
        if (widget == ancestor) {
            return true;
        }
    }
    return false;
}

// Quotes the first 40 characters, adding "..." inside the quotes when there are more, and encodes
// each character as one, two or three UTF-8 bytes: U+00E9 becomes C3 A9.
std::string Printed(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text.substr(0, 40)) {
        if (c < 0x80) {
            narrow += static_cast<char>(c);
        } else {
            // UTF-8 for the messages.
            if (c < 0x800) {
                narrow += static_cast<char>(0xC0 | (c >> 6));
            } else {
                narrow += static_cast<char>(0xE0 | (c >> 12));
                narrow += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            }
            narrow += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return "\"" + narrow + (text.size() > 40 ? "...\"" : "\"");
}

// The frame drawn again as the engine draws it, with some texts and widgets
// left out; what was changed is put back afterwards. Every drawing shows the
// same moment: the clock stands still, the texture animations are not
// stepped, and the models' animations (which step as they are drawn) start
// each drawing from where the frame left them and are put back there when
// the redrawer is done, so that only what is left out differs.
class Redrawer {
public:
    // Takes the printing widgets with their line counts, and copies the animation state that the
    // morphing and skeletal models have at this moment. That copy is the state every drawing
    // starts from.
    explicit Redrawer(std::vector<std::pair<GUIWindow*, int>> printed)
        : printed(std::move(printed)) {
        for (QuenzaEngine::Model* model :
             QuenzaEngine::ModelManager::GetInstance()->GetModels().slots) {
            // Only the animated kinds step their animation as they are drawn.
            if (model != nullptr && (model->GetFlags() & (QuenzaEngine::ModelMorph |
                                                          QuenzaEngine::ModelSkeletal)) != 0) {
                animations.emplace_back(model, std::make_unique<QuenzaEngine::AnimationControl>(
                                                   model->GetAnimationControl()));
            }
        }
    }
    // Puts each animated model back at the held state when the redrawer goes away.
    ~Redrawer() { HoldAnimations(); }
    // Not copyable: each copy would restore the same models from its own held states.
    Redrawer(const Redrawer&) = delete;
    Redrawer& operator=(const Redrawer&) = delete;

    // Draws one picture into `frame`. Lines that showText rejects are emptied, the leftOut widgets
    // are hidden with all their descendants, the models are reset to the held animation state, and
    // the scene is drawn and captured as 24 bits. Afterwards the visibility and texts are put back
    // and each printing widget's line count is set to 0 again.
    void Draw(Image& frame, const std::function<bool(GUIWindow*, int)>& showText,
              const std::vector<GUIWindow*>& leftOut) {
        std::vector<std::pair<QuenzaEngine::GUITextLine*, std::wstring>> emptied;
        for (const auto& [widget, lines] : printed) {
            // Each printing widget is given back the number of lines it printed in the frame for
            // this drawing.
            widget->textLineCount = lines;
            for (int line = 0; line < lines; ++line) {
                if (!showText(widget, line)) {
                    QuenzaEngine::GUITextLine* text =
                        widget->textLines[static_cast<std::size_t>(line)].get();
                    // The text is moved aside before clearing so that it can be restored exactly,
                    // and an empty line is not printed.
                    emptied.emplace_back(text, std::move(text->text));
                    text->text.clear();
                }
            }
        }
        struct Hidden {
            GUIWindow* widget;
            bool visible;
            bool modelVisible;
        };
        std::vector<Hidden> hidden;
        // Records each widget's own flag and its model's visible flag before clearing them, then
        // descends into the children. A widget reached twice is recorded twice.
        std::function<void(GUIWindow*)> hide = [&](GUIWindow* widget) {
            hidden.push_back({widget, widget->visible,
                              widget->model != nullptr &&
                                  (widget->model->GetFlags() & QuenzaEngine::ModelVisible) != 0});
            widget->visible = false;
            if (widget->model != nullptr) {
                widget->model->ClearFlags(QuenzaEngine::ModelVisible);
            }
            for (GUIWindow* child : widget->children) {
                hide(child);
            }
        };
        for (GUIWindow* widget : leftOut) {
            hide(widget);
        }

        // Every drawing starts from the same animation state, because drawing steps the
        // animations.
        HoldAnimations();
        QuenzaEngine::RenderSystem* renderSystem = QuenzaEngine::RenderSystem::GetInstance();
        renderSystem->Refresh();
        QuenzaEngine::CameraManager::GetInstance()->Reset();
        QuenzaEngine::GUIManager::GetInstance()->Render();
        QuenzaEngine::LightManager::GetInstance()->Apply();
        QuenzaEngine::ModelManager::GetInstance()->Render();
        Image captured;
        renderSystem->CaptureScreen(captured);
        // The capture is converted to 24 bits into the caller's image, replacing whatever it held.
        captured.ConvertBits(24, &frame);
        ++drawings;

        // Restoring in reverse puts the first recorded state back last, so a widget hidden twice
        // ends with its state from before this drawing.
        for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) {
            it->widget->visible = it->visible;
            // The model's visible flag is set again only if it was set before, so models that were
            // hidden stay hidden.
            if (it->modelVisible) {
                it->widget->model->SetFlags(QuenzaEngine::ModelVisible);
            }
        }
        for (auto& [text, saved] : emptied) {
            text->text = std::move(saved);
        }
        for (const auto& [widget, lines] : printed) {
            widget->textLineCount = 0;
        }
    }

    int Drawings() const { return drawings; }

private:
    // Copies each held state back into its model's live animation control.
    void HoldAnimations() {
        for (const auto& [model, held] : animations) {
            model->GetAnimationControl().CopyState(*held);
        }
    }

    std::vector<std::pair<GUIWindow*, int>> printed;
    std::vector<std::pair<QuenzaEngine::Model*, std::unique_ptr<QuenzaEngine::AnimationControl>>>
        animations;
    int drawings = 0;
};

}  // namespace

// Digests what the visible widgets show: position, size, alpha, colour and, for every printed
// line, its characters, offset and colour. Widgets inside a customer's group are skipped, and a
// null game or a game with no running day skips nothing. Values are hashed as raw bytes, so any
// bit change in a float, such as 0.0 becoming -0.0, changes the digest.
std::uint64_t ShownLayout(const Game* game) {
    std::vector<const GUIWindow*> customers;
    if (const GameLogic* day = game != nullptr ? game->GetRunningDay() : nullptr) {
        for (const Customer* customer : day->GetCustomers()->GetCustomers()) {
            if (customer->GetModelWindow() != nullptr) {
                // The model window's parent is taken as the root of the customer's group.
                customers.push_back(customer->GetModelWindow()->parent);
            }
        }
    }
    // FNV-1a over the values.
    std::uint64_t digest = 14695981039346656037ull;
    // Feeds the object's bytes one at a time in memory order.
    const auto add = [&digest](const auto& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(value); ++i) {
            digest = (digest ^ bytes[i]) * 1099511628211ull;
        }
    };
    const auto addColor = [&add](const QuenzaEngine::Color& color) {
        add(color.r);
        add(color.g);
        add(color.b);
        add(color.a);
    };
    for (const GUIWindow* widget : Widgets()) {
        if (!widget->visible ||
            std::any_of(customers.begin(), customers.end(), [widget](const GUIWindow* customer) {
                return customer != nullptr && IsWithin(widget, customer);
            })) {
            continue;
        }
        const QuenzaEngine::Vector2 at = widget->GetAbsolutePosition();
        add(at.x);
        add(at.y);
        add(widget->size.x);
        add(widget->size.y);
        add(widget->GetAlpha());
        addColor(widget->GetColor());
        for (int line = 0; line < PrintedLines(*widget); ++line) {
            const QuenzaEngine::GUITextLine& text =
                *widget->textLines[static_cast<std::size_t>(line)];
            for (wchar_t c : text.text) {
                add(c);
            }
            add(text.offset.x);
            add(text.offset.y);
            addColor(text.color);
        }
    }
    return digest;
}

// PrintedLines counts only lines that were printed since this ran, so this must be called before
// the frame that Inspect examines is drawn.
void ScreenInspector::ForgetPrintedTexts() {
    for (GUIWindow* widget : Widgets()) {
        for (const auto& line : widget->textLines) {
            line->text.clear();
        }
    }
}

// Returns one message per fault and records the count of drawings. `frame` is first redrawn
// through the Redrawer so that it is made exactly like every later picture it is compared with.
// Each printed line costs one drawing, each box-checked non-button part one, and each checked pair
// one more. When `resting` is false, texts whose colour alpha is below 1 are treated as fading.
std::vector<std::string> ScreenInspector::Inspect(const Game* game, Image& frame, bool resting) {
    const QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
    const std::vector<GUIWindow*> widgets = Widgets();
    std::vector<std::pair<GUIWindow*, int>> printed;
    for (GUIWindow* widget : widgets) {
        if (const int lines = PrintedLines(*widget); lines > 0 && widget->visible) {
            printed.emplace_back(widget, lines);
        }
    }
    Redrawer redrawer(printed);
    const auto everyText = [](GUIWindow*, int) { return true; };
    redrawer.Draw(frame, everyText, {});

    // Converts GUI units to frame pixels. Low edges are floored and high edges ceiled so the box
    // covers every pixel the area touches: at scale 2, x from 10.3 to 20.1 gives 20 to 41.
    const float scaleX = static_cast<float>(frame.GetWidth()) / gui->GetWidth();
    const float scaleY = static_cast<float>(frame.GetHeight()) / gui->GetHeight();
    const auto boxOf = [&](const GUIWindow& widget, QuenzaEngine::Vector2 at,
                           QuenzaEngine::Vector2 size) {
        const QuenzaEngine::Vector2 origin = widget.GetAbsolutePosition();
        return FrameBox{static_cast<int>(std::floor((origin.x + at.x) * scaleX)),
                        static_cast<int>(std::floor((origin.y + at.y) * scaleY)),
                        static_cast<int>(std::ceil((origin.x + at.x + size.x) * scaleX)),
                        static_cast<int>(std::ceil((origin.y + at.y + size.y) * scaleY))};
    };
    const auto widgetBox = [&](const GUIWindow& widget) {
        return boxOf(widget, {0.0f, 0.0f}, widget.size);
    };

    // The parts: the customers' pictures, balloons and faces as the day
    // holds them; the story's characters and their balloons by the file of
    // their model; the buttons by their state.
    parts.clear();
    std::set<const GUIWindow*> hudButtons;
    // The words of a won day land straight over the café: they must read as
    // whole words against it.
    std::set<const GUIWindow*> wholeWords;
    // The texts a dialog of the day dims behind it (the HUD's money and
    // clock under the pause or the menu) are not there to be read.
    std::set<const GUIWindow*> dimmedBehind;
    if (game != nullptr) {
        // A described window's root layer counts only while its root is visible, and otherwise
        // counts as 0.
        const auto rootLayer = [](const GUITools::GUIWindowBase& described) {
            const GUIWindow* root = described.GetRootWindow();
            return root != nullptr && root->visible ? root->layer : 0;
        };
        const std::vector<GUITools::GUIWindowBase*>& all = game->GetDescribedWindows();
        const bool dialogOverDay = std::any_of(all.begin(), all.end(), [&](const auto* described) {
            return rootLayer(*described) >= kOverDayLayer;
        });
        // When any dialog's visible root reaches kOverDayLayer, the controls of every window on a
        // lower layer are dimmed behind it.
        for (const GUITools::GUIWindowBase* described : all) {
            if (dialogOverDay && rootLayer(*described) < kOverDayLayer) {
                for (const GUITools::GUIControl* control : described->GetControls()) {
                    dimmedBehind.insert(control->GetWindow());
                }
            }
        }
        for (const GUITools::GUIWindowBase* described : game->GetDescribedWindows()) {
            // HUD buttons are the button controls of the window named "window_game_logic", and
            // whole-word texts are the text controls of the level-complete window.
            const bool hud = described->GetWindowName() == "window_game_logic";
            const bool landing = described->GetWindowName() == GUILevelCompleteWindow::kWindowName;
            for (const GUITools::GUIControl* control : described->GetControls()) {
                if (hud && dynamic_cast<const GUITools::GUIButtonControl*>(control) != nullptr) {
                    hudButtons.insert(control->GetWindow());
                }
                if (landing && dynamic_cast<const GUITools::GUITextControl*>(control) != nullptr) {
                    wholeWords.insert(control->GetWindow());
                }
            }
        }
    }
    // Customers without a balloon or mood window add a null key, which no listed widget matches.
    std::map<const GUIWindow*, std::pair<PartKind, std::string>> customerParts;
    std::vector<const GUIWindow*> customers;
    if (const GameLogic* day = game != nullptr ? game->GetRunningDay() : nullptr) {
        for (const Customer* customer : day->GetCustomers()->GetCustomers()) {
            const std::string who = "the customer at place " + std::to_string(customer->GetPlace());
            const std::string whose = " of " + who;
            customerParts[customer->GetModelWindow()] = {PartKind::Character, who};
            customerParts[customer->GetBalloonWindow()] = {PartKind::Balloon, "balloon" + whose};
            if (const CustomerMood* mood = customer->GetCustomerMood()) {
                customerParts[mood->GetSmileWindow()] = {PartKind::Face, "face" + whose};
            }
            // The balloon window's parent roots the customer's group for the `together` test.
            if (customer->GetBalloonWindow() != nullptr) {
                customers.push_back(customer->GetBalloonWindow()->parent);
            }
        }
    }
    for (GUIWindow* widget : widgets) {
        // Invisible widgets and ones with alpha below 0.05 are not parts.
        if (!widget->visible || widget->GetAlpha() < 0.05f) {
            continue;
        }
        // HUD buttons are always parts. Any other button is a part only while it is not disabled,
        // and a disabled one is dropped without falling through to the other tests.
        if (auto* button = dynamic_cast<QuenzaEngine::GUIButton*>(widget)) {
            const std::string name = "button at " + Describe(widgetBox(*widget));
            if (hudButtons.count(widget) != 0) {
                parts.push_back({PartKind::HudButton, "HUD " + name, widget, widgetBox(*widget)});
            } else if (button->state != QuenzaEngine::GUIButtonDisabled) {
                parts.push_back({PartKind::EnabledButton, name, widget, widgetBox(*widget)});
            }
            continue;
        }
        if (const auto found = customerParts.find(widget); found != customerParts.end()) {
            parts.push_back(
                {found->second.first, found->second.second, widget, widgetBox(*widget)});
            continue;
        }
        // Any other widget is a part only if its model's file lies under "characters/", and
        // "_balloon_" in that name makes it a balloon.
        if (widget->model == nullptr) {
            continue;
        }
        // The model's file, with forward slashes ("characters/slot_build_girl.qem").
        std::string model = widget->model->GetName();
        // Backslashes are turned into slashes so the searches match either separator.
        std::replace(model.begin(), model.end(), '\\', '/');
        std::optional<PartKind> kind;
        if (model.find("characters/") != std::string::npos) {
            kind = model.find("_balloon_") != std::string::npos ? PartKind::Balloon
                                                                : PartKind::Character;
        }
        if (kind) {
            parts.push_back(
                {*kind, std::string(KindName(*kind)) + " " + model, widget, widgetBox(*widget)});
        }
    }
    // The parts of one customer belong together.
    const auto together = [&](const ScreenPart& a, const ScreenPart& b) {
        if (IsWithin(a.widget, b.widget) || IsWithin(b.widget, a.widget)) {
            return true;
        }
        return std::any_of(customers.begin(), customers.end(), [&](const GUIWindow* customer) {
            return customer != nullptr && IsWithin(a.widget, customer) &&
                   IsWithin(b.widget, customer);
        });
    };

    std::vector<std::string> faults;
    // The pictures of the GUI's parts where they are drawn: the box around
    // what leaving each out changes (a picture's widget is its model's unit
    // square, not its size). The frame without a part is kept for the parts
    // it may cover.
    const auto noText = [](GUIWindow*, int) { return false; };
    // Keyed by each part's address, so `parts` must not change while this cache is in use.
    std::map<const ScreenPart*, Image> withoutPart;
    const auto without = [&](const ScreenPart& part) -> const Image& {
        // Each frame without a part is drawn at most once and reused for later overlap checks.
        auto [it, added] = withoutPart.try_emplace(&part);
        if (added) {
            redrawer.Draw(it->second, everyText, {part.widget});
        }
        return it->second;
    };
    // Buttons keep their widget boxes. Every other part gets the box of what leaving it out
    // changes, or an empty box if that changes nothing, and an empty box meets no other box.
    for (ScreenPart& part : parts) {
        if (part.kind != PartKind::EnabledButton && part.kind != PartKind::HudButton) {
            part.box = ChangedBox(frame, without(part)).value_or(FrameBox{});
        }
    }
    // Every text alone against the frame without any text.
    Image behind;
    Image alone;
    // One frame with no text at all serves as the background for every line.
    redrawer.Draw(behind, noText, {});
    for (const auto& [widget, lines] : printed) {
        if (dimmedBehind.count(widget) != 0) {
            continue;
        }
        // A widget of no size prints around its position: only the picture
        // bounds its texts.
        FrameBox within = widgetBox(*widget);
        // The text area is given relative to the widget, like any other area passed to boxOf.
        if (widget->hasTextArea) {
            within = boxOf(*widget, widget->textAreaOffset, widget->textAreaSize);
        } else if (widget->size.x < 4.0f || widget->size.y < 4.0f) {
            within = {0, 0, static_cast<int>(frame.GetWidth()),
                      static_cast<int>(frame.GetHeight())};
        }
        // Text inside a balloon's widget is also bounded by the balloon's drawn box, as the
        // intersection of the two.
        for (const ScreenPart& part : parts) {
            if (part.kind == PartKind::Balloon && IsWithin(widget, part.widget) &&
                !part.box.Empty()) {
                within = {
                    std::max(within.left, part.box.left), std::max(within.bottom, part.box.bottom),
                    std::min(within.right, part.box.right), std::min(within.top, part.box.top)};
            }
        }
        for (int line = 0; line < lines; ++line) {
            const GUIWindow* shown = widget;
            // Only this line of this widget is printed, and every other text is emptied for this
            // drawing.
            redrawer.Draw(alone, [&](GUIWindow* w, int l) { return w == shown && l == line; }, {});
            const QuenzaEngine::GUITextLine& text =
                *widget->textLines[static_cast<std::size_t>(line)];
            const std::vector<std::string> found =
                TextFaults("text " + Printed(text.text), within, alone, behind,
                           !resting && text.color.a < 1.0f, wholeWords.count(widget) != 0);
            faults.insert(faults.end(), found.begin(), found.end());
        }
    }

    // Pairs of parts where the first may not show over the second.
    const auto mayNotCover = [](const ScreenPart& front, const ScreenPart& back) {
        const bool frontCovers = front.kind == PartKind::Character ||
                                 front.kind == PartKind::Balloon || front.kind == PartKind::Face;
        if (back.kind == PartKind::EnabledButton) {
            return frontCovers;
        }
        const bool balloonLike = front.kind == PartKind::Balloon || front.kind == PartKind::Face;
        const bool backBalloonLike = back.kind == PartKind::Balloon || back.kind == PartKind::Face;
        return (balloonLike && (backBalloonLike || back.kind == PartKind::HudButton)) ||
               (front.kind == PartKind::HudButton && backBalloonLike);
    };
    Image withoutBoth;
    for (const ScreenPart& front : parts) {
        for (const ScreenPart& back : parts) {
            // Pairs are skipped when they are the same part, are allowed to overlap, have boxes
            // that do not meet, or belong to one customer.
            if (&front == &back || !mayNotCover(front, back) || !Meet(front.box, back.box) ||
                together(front, back)) {
                continue;
            }
            // The frame without both parts is drawn fresh for each pair, while the frame without
            // the front comes from the cache.
            redrawer.Draw(withoutBoth, everyText, {front.widget, back.widget});
            const Overlap overlap = OverlapOf(frame, without(front), withoutBoth);
            if (overlap.covers) {
                faults.push_back(front.label + " " + Describe(front.box) + " covers " +
                                 std::to_string(overlap.hidden) + " of " +
                                 std::to_string(overlap.back) + " pixels of " + back.label + " " +
                                 Describe(back.box));
            }
        }
    }
    // Kept so the caller can see how many drawings the check took.
    drawings = redrawer.Drawings();
    return faults;
}

// Scales down by averaging each factor-by-factor block of the first three channels, with the
// average truncated. Pixels left over past a whole block are dropped: a width of 1001 at factor 2
// gives 500. The factor must be at least 1.
void Shrink(const Image& frame, unsigned factor, Image& out) {
    const unsigned width = frame.GetWidth() / factor;
    const unsigned height = frame.GetHeight() / factor;
    out.Create(width, height, 24, true);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (unsigned dy = 0; dy < factor; ++dy) {
                for (unsigned dx = 0; dx < factor; ++dx) {
                    const std::uint8_t* pixel = frame.GetPixel(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += pixel[c];
                    }
                }
            }
            std::uint8_t* target = out.GetPixel(x, y);
            for (int c = 0; c < 3; ++c) {
                target[c] = static_cast<std::uint8_t>(sum[c] / (factor * factor));
            }
        }
    }
}

// Lays the pictures out in a grid on a dark background, with `gap` pixels between and around them.
// Every cell takes the first picture's size, and an empty list gives one cell of 1 by 1. Five 100
// by 50 pictures in 3 columns with a gap of 4 give 2 rows and a sheet of 316 by 112, with the
// first picture at (4, 58).
void ContactSheet(const std::vector<const Image*>& pictures, unsigned columns, unsigned gap,
                  Image& sheet) {
    const unsigned width = pictures.empty() ? 1 : pictures[0]->GetWidth();
    const unsigned height = pictures.empty() ? 1 : pictures[0]->GetHeight();
    const auto count = static_cast<unsigned>(std::max<std::size_t>(pictures.size(), 1));
    // Rounds up, so a row that is only partly filled still gets space.
    const unsigned rows = (count + columns - 1) / columns;
    const unsigned sheetWidth = columns * (width + gap) + gap;
    const unsigned sheetHeight = rows * (height + gap) + gap;
    sheet.Create(sheetWidth, sheetHeight, 24, true);
    sheet.Fill(QuenzaEngine::Color(0.12f, 0.1f, 0.12f, 1.0f));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto column = static_cast<unsigned>(i % columns);
        const auto row = static_cast<unsigned>(i / columns);
        // Rows count from the bottom: the first row at the top.
        const unsigned x = gap + column * (width + gap);
        const unsigned y = sheetHeight - (row + 1) * (height + gap);
        sheet.Paste(x, y, *pictures[i]);
    }
}

}  // namespace Mirabon::EndToEnd
