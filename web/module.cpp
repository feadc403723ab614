// The page's WebAssembly module: what the page knows of Form1 and of the
// designs comes from here, compiled from the same sources as the window and
// the terminal. The page asks for the form once (the layout table, with each
// control's box in pixels, words and meaning), for a picture's device pixels
// at its screen's scale, and, for each press of a Calculate button, for the
// steps that show its outcome and the sentence a listener hears. Strings
// cross as UTF-8, the answers as JSON, which the page reads with JSON.parse.

#include "designs/calculate.h"
#include "pictures/pictures.h"
#include "window/calculatecommand.h"
#include "window/controls.h"
#include "window/layout.h"
#include "window/spoken.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrelle {

namespace {

// A JSON string: quotes, backslashes and control characters escaped; any
// other UTF-8 as it is.
void appendString(std::string& json, std::string_view text)
{
    json += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            json += "\\u00";
            json += hex[byte >> 4];
            json += hex[byte & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
}

// The members of one JSON object, each added by name.
class Object {
public:
    explicit Object(std::string& json) : m_json(json) { m_json += '{'; }
    ~Object() { m_json += '}'; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Object& text(std::string_view name, std::string_view value)
    {
        key(name);
        appendString(m_json, value);
        return *this;
    }
    Object& number(std::string_view name, long long value)
    {
        key(name);
        m_json += std::to_string(value);
        return *this;
    }
    Object& flag(std::string_view name, bool value)
    {
        key(name);
        m_json += value ? "true" : "false";
        return *this;
    }
    /// The name, for a value the caller writes.
    std::string& member(std::string_view name)
    {
        key(name);
        return m_json;
    }

private:
    void key(std::string_view name)
    {
        if (m_json.back() != '{')
            m_json += ',';
        appendString(m_json, name);
        m_json += ':';
    }
    std::string& m_json;
};

std::string_view kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::TextBox: return "textbox";
    case ControlKind::Line: return "line";
    case ControlKind::Button: return "button";
    }
    return {};
}

std::string_view roleName(Role role)
{
    switch (role) {
    case Role::SelectButton: return "select";
    case Role::CalculateButton: return "calculate";
    case Role::EndProgram: return "end";
    case Role::FrequencyField: return "frequency";
    case Role::SpacingField: return "spacing";
    case Role::StatusLabel: return "status";
    case Role::ResultLabel: return "result";
    case Role::Caption: return "caption";
    case Role::Line: return "line";
    }
    return {};
}

std::string_view fontName(ControlFont font)
{
    switch (font) {
    case ControlFont::Window: return "window";
    case ControlFont::Title: return "title";
    case ControlFont::Small: return "small";
    case ControlFont::SansSerifSmall: return "sansSerifSmall";
    case ControlFont::None: return "none";
    }
    return {};
}

// The design's place in the list of designs; -1 for none.
int designIndex(const Design* design)
{
    for (std::size_t i = 0; i < designList.size(); ++i)
        if (designList[i] == design)
            return static_cast<int>(i);
    return -1;
}

const Design& designAt(int index)
{
    return *designList.at(static_cast<std::size_t>(index));
}

// A row's place in the layout table: how the page names a control.
int rowIndex(const ControlRow& row)
{
    return static_cast<int>(&row - layoutTable().data());
}

std::string formJson()
{
    std::string json;
    {
        Object form(json);
        form.text("title", "Vantrelle");
        form.number("width", windowWidth / twipsPerPixel);
        form.number("height", windowHeight / twipsPerPixel);
        form.text("entryErrorTitle", entryErrorTitle);
        form.text("entryErrorMessage", entryErrorMessage);
        std::string& rows = form.member("rows");
        rows += '[';
        for (const ControlRow& row : layoutTable()) {
            if (rows.back() != '[')
                rows += ',';
            Object control(rows);
            const PixelBox box = pixels(row);
            control.text("name", row.name)
                .text("kind", kindName(row.kind()))
                .text("role", roleName(row.role))
                .number("left", box.left)
                .number("top", box.top)
                .number("width", box.width)
                .number("height", box.height)
                .text("text", row.text)
                .text("font", fontName(row.font))
                .flag("bordered", row.bordered)
                .number("maxLength", row.maxLength)
                .flag("enabled", row.enabled)
                .number("tab", row.tab)
                .number("picture", static_cast<int>(row.picture))
                .number("design", designIndex(row.design))
                // A label is named by its caption, and nothing else.
                .text("accessibleName", row.kind() == ControlKind::Label ? std::string_view{}
                                                                         : row.accessibleName)
                .text("description", description(row));
        }
        rows += ']';
    }
    return json;
}

// The operations of a Calculate command, for the page to carry out in this
// order: each control named by its row, the message box a step of its own
// that the page waits on before the next.
class PageControls final : public Controls {
public:
    PageControls(std::string frequencyText, std::string spacingText)
        : m_frequencyText(std::move(frequencyText)), m_spacingText(std::move(spacingText))
    {
        m_steps += '[';
    }

    std::string frequencyText(const Design&) const override { return m_frequencyText; }
    std::string spacingText() const override { return m_spacingText; }
    void setStatus(const Design& design, std::string_view caption) override
    {
        setCaption(controlOf(design, Role::StatusLabel), caption);
    }
    void setResult(Result result, std::string_view caption) override
    {
        setCaption(resultLabel(result), caption);
    }
    void emptyFrequencyField(const Design& design) override
    {
        step().text("step", "empty").number("row", rowIndex(controlOf(design, Role::FrequencyField)));
    }
    void beep() override { step().text("step", "beep"); }
    void showMessage(std::string_view message, std::string_view title) override
    {
        step().text("step", "message").text("message", message).text("title", title);
    }

    /// The steps, once the command is done.
    std::string steps()
    {
        m_object.reset();
        return m_steps + ']';
    }

private:
    void setCaption(const ControlRow& row, std::string_view caption)
    {
        step().text("step", "caption").number("row", rowIndex(row)).text("caption", caption);
    }
    Object& step()
    {
        m_object.reset();
        if (m_steps.back() != '[')
            m_steps += ',';
        m_object.emplace(m_steps);
        return *m_object;
    }

    std::string m_frequencyText;
    std::string m_spacingText;
    std::string m_steps;
    std::optional<Object> m_object;
};

std::string pressJson(int design, const char* frequencyText, const char* spacingText)
{
    PageControls controls(frequencyText, spacingText);
    const Outcome outcome = pressCalculate(designAt(design), controls);
    std::string json;
    {
        Object press(json);
        press.member("steps") += controls.steps();
        press.text("announcement", announcement(outcome));
    }
    return json;
}

// The answer handed to the page stays until the next one.
std::string answer;
std::vector<std::uint8_t> rgba;

} // namespace

} // namespace vantrelle

using namespace vantrelle;

extern "C" {

/// Form1 as JSON: its size in pixels, the entry error's words, and one
/// object for each row of the layout table, in the table's order.
EMSCRIPTEN_KEEPALIVE const char* vantrelle_form()
{
    answer = formJson();
    return answer.c_str();
}

/// One press of the Calculate button of the design (0 Vertical, 1 Dipole,
/// 2 Beam) on the texts of its frequency field and of the spacing field:
/// {"steps": [...], "announcement": "..."}.
EMSCRIPTEN_KEEPALIVE const char* vantrelle_press(int design, const char* frequencyText,
                                                 const char* spacingText)
{
    answer = pressJson(design, frequencyText, spacingText);
    return answer.c_str();
}

/// Where the picture of a selection button's row stands on its face
/// (in pixels of the window), given where its caption ends:
/// {"cornerX", "cornerY", "left", "top", "width", "height"}.
EMSCRIPTEN_KEEPALIVE const char* vantrelle_place_picture(int row, int belowCaption, int pressedIn)
{
    const ControlRow& control = layoutTable()[static_cast<std::size_t>(row)];
    const pictures::Drawing& drawing = *drawingOf(control.picture);
    const PixelBox box = pixels(control);
    // The face lies inside the button's two-pixel bevel.
    constexpr int bevel = 2;
    const pictures::Placement placed = pictures::placeBelowCaption(
        drawing, {bevel, bevel, box.width - 2 * bevel, box.height - 2 * bevel}, belowCaption,
        pressedIn);
    answer.clear();
    Object(answer)
        .number("cornerX", placed.cornerX)
        .number("cornerY", placed.cornerY)
        .number("left", placed.shown.left)
        .number("top", placed.shown.top)
        .number("width", placed.shown.width)
        .number("height", placed.shown.height);
    return answer.c_str();
}

/// The picture of a row, painted into `width` x `height` device pixels at
/// `scale` device pixels a pixel, its top-left corner at device point
/// (originX, originY): RGBA bytes, row by row, for an ImageData.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vantrelle_render_picture(int row, double scale,
                                                                  double originX, double originY,
                                                                  int width, int height)
{
    const ControlRow& control = layoutTable()[static_cast<std::size_t>(row)];
    const pictures::Raster raster =
        pictures::render(*drawingOf(control.picture), scale, originX, originY, width, height);
    rgba.resize(raster.pixels.size() * 4);
    std::size_t i = 0;
    for (const pictures::Argb argb : raster.pixels) {
        rgba[i++] = static_cast<std::uint8_t>(argb >> 16);
        rgba[i++] = static_cast<std::uint8_t>(argb >> 8);
        rgba[i++] = static_cast<std::uint8_t>(argb);
        rgba[i++] = static_cast<std::uint8_t>(argb >> 24);
    }
    return rgba.data();
}

} // extern "C"
