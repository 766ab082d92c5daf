/*
 * Tests text entry from the bare filter up to a focused field. InputField::Filter is checked alone
 * with a table of inputs; the other tests use the UiInputField fixture, where a click gives the
 * field focus and ui() then sends it text, keys and drags. Order matters there: typing is ignored
 * without focus, the focusing click selects the whole text, and that focus also fixes the text
 * that Escape brings back.
 */
#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "ui_fixture.h"

namespace plinthar::test {

TEST(InputFieldRules, ContentIsEnforcedWhileTyping)
{
    // A limit of 0 means none. A minus is kept only as the first character, so "-12-3" becomes
    // "-123" and "1-2" becomes "12". Decimals take a comma as a point and keep only the first one,
    // so "3.14.15" becomes "3.1415".
    const struct { const char* typed; ContentType type; int limit; const char* kept; } kCases[] = {
        {"12a", ContentType::IntegerNumber, 0, "12"},
        {"-12-3", ContentType::IntegerNumber, 0, "-123"},
        {"1-2", ContentType::IntegerNumber, 0, "12"},
        {"+5", ContentType::IntegerNumber, 0, "5"},
        {"3.14.15", ContentType::DecimalNumber, 0, "3.1415"},
        {"-0,5", ContentType::DecimalNumber, 0, "-0.5"},
        {"1e5", ContentType::DecimalNumber, 0, "15"},
        {"a b_c9", ContentType::Alphanumeric, 0, "abc9"},
        {"Hello, world", ContentType::Standard, 5, "Hello"},
        {"tab\there\x01", ContentType::Standard, 0, "tabhere"},
        {"Привет", ContentType::Standard, 3, "При"},  // the limit counts characters, not bytes
        {"123456", ContentType::IntegerNumber, 4, "1234"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(InputField::Filter(c.type, c.limit, c.typed), c.kept);
    }
}

class UiInputField : public UiTest {
protected:
    // Runs before each test of the fixture: a 200 by 40 field with its text in a child of the same
    // size, and one frame so that the field is set up before the first click.
    UiInputField()
    {
        GameObject* go = Box("Field", {0, 0}, {200, 40});
        field = go->AddComponent<InputField>();
        GameObject* label = Box("Text", {0, 0}, {200, 40}, go, false);
        field->textComponent = label->AddComponent<Text>();
        world.Frames(1);
    }
    InputField* field = nullptr;
};

TEST_F(UiInputField, APressFocusesTypingEditsAndReturnEnds)
{
    std::vector<std::string> changes, ended;
    field->contentType = ContentType::IntegerNumber;
    field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    ui().TypeText("5");  // not focused: ignored
    Click({100, 20});
    EXPECT_TRUE(field->isFocused());
    ui().TypeText("12a");
    EXPECT_EQ(field->text, "12");
    EXPECT_EQ(field->textComponent->text, "12");
    ui().Key("Left");
    ui().TypeText("-");  // only in front
    // Left put the caret between 1 and 2, where the minus was refused. Home moves it to the front,
    // where the same key is accepted.
    ui().Key("Home");
    ui().TypeText("-");
    EXPECT_EQ(field->text, "-12");
    ui().Key("End");
    ui().Key("Backspace");
    EXPECT_EQ(field->text, "-1");
    ui().Key("Return");
    EXPECT_FALSE(field->isFocused());
    // The refused minus left no entry, and "12a" made a single one although it is three
    // characters.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "-12", "-1"}));  // one change per typed piece
    EXPECT_EQ(ended, (std::vector<std::string>{"-1"}));
}

TEST_F(UiInputField, SelectionClipboardEscapeAndLimit)
{
    field->SetTextWithoutNotify("hello");
    field->characterLimit = 8;
    Click({100, 20});  // focusing selects everything
    EXPECT_EQ(field->selectedText(), "hello");
    ui().Key("C", true);
    EXPECT_EQ(Input::clipboardText(), "hello");
    // Drops the selection and leaves the caret at the end. Without it the paste would replace
    // "hello" instead of adding to it.
    ui().Key("Right");
    ui().Key("V", true);  // pasting is typing: cut at the limit
    // Five characters are there and the limit is 8, so only "hel" of the pasted text fits.
    EXPECT_EQ(field->text, "hellohel");
    ui().Key("Left", false, true);
    ui().Key("Left", false, true);
    EXPECT_EQ(field->selectedText(), "el");
    // Two characters replace the two selected ones, so the length stays at 8 and the limit cuts
    // nothing.
    ui().TypeText("p!");
    EXPECT_EQ(field->text, "hellohp!");
    ui().Key("Escape");  // back to the text it had when focused
    EXPECT_EQ(field->text, "hello");
    EXPECT_FALSE(field->isFocused());

    // A press elsewhere ends the edit too.
    Box("Elsewhere", {300, 300}, {50, 50});
    Click({100, 20});
    EXPECT_TRUE(field->isFocused());
    Click({320, 320});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace plinthar::test

namespace plinthar::test {

TEST_F(UiInputField, PressesPlaceTheCaretAndDragsSelect)
{
    field->SetTextWithoutNotify("hello");
    Text& label = *field->textComponent;
    // Where a caret index sits on screen: the text is centred in its 200-wide box.
    auto xOf = [&](const char* prefix) {
        // Measured with the label's own font size, so the positions hold whatever the font: half
        // of the free width, then the width of the prefix.
        float whole = Text::Measure("hello", label.fontSize).x;
        return (200 - whole) / 2 + Text::Measure(prefix, label.fontSize).x;
    };
    Click({100, 20});  // focuses, everything selected
    // The field already has focus, so this press places the caret instead of selecting everything.
    // One unit past the edge after "he" is still nearest to index 2.
    ui().PointerDown(0, {xOf("he") + 1, 20});
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_EQ(field->selectedText(), "");
    ui().PointerMove(0, {xOf("hell") - 1, 20});
    ui().PointerMove(0, {xOf("hello") + 30, 20});  // past the end
    ui().PointerUp(0, {xOf("hello") + 30, 20});
    // The anchor stays at 2 where the press was, and the position past the end counts as index 5,
    // so the selection is 2 to 5.
    EXPECT_EQ(field->selectedText(), "llo");
    ui().TypeText("p");
    EXPECT_EQ(field->text, "hep");
}

}  // namespace plinthar::test
