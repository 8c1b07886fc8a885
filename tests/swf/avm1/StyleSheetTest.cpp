// TextField.StyleSheet: styles read from CSS or set by hand, handed out as
// copies, made into TextFormats, and a field's HTML styled by them.

#include "ScriptExpr.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::test;
using namespace swf::test::expr;

namespace {

using Lines = std::vector<std::string>;

// new TextField.StyleSheet()
Expr newStyleSheet() {
    return [](Actions& a) {
        a.push({0.0});
        var("TextField")(a);
        a.push({std::string("StyleSheet")}).op(action::NewMethod);
    };
}

Expr sheet() {
    return var("css");
}

TEST(StyleSheet, KeepsCopiesOfItsStylesAndMakesTextFormatsOfThem) {
    Actions a;
    assign(a, "css", newStyleSheet());
    trace(a, call(sheet(), "parseCSS",
                  {str(".title { font-size: 20px; color: #FF0000; text-align: center }")}));
    trace(a, call(call(sheet(), "getStyleNames"), "join"));
    trace(a, get(call(sheet(), "getStyle", {str(".title")}), "fontSize"));
    // What getStyle hands out is a copy.
    setMember(a, call(sheet(), "getStyle", {str(".title")}), "color", str("#00FF00"));
    trace(a, get(call(sheet(), "getStyle", {str(".title")}), "color"));
    assign(a, "format", call(sheet(), "transform", {call(sheet(), "getStyle", {str(".title")})}));
    trace(a, get(var("format"), "size"));
    trace(a, get(var("format"), "color"));
    trace(a, get(var("format"), "align"));
    trace(a, get(var("format"), "bold"));
    trace(a, call(sheet(), "parseCSS", {str("p { color: #FF0000")}));
    evaluate(a, call(sheet(), "setStyle", {str(".title"), null()}));
    trace(a, call(sheet(), "getStyle", {str(".title")}));
    EXPECT_EQ(traceOf(a), (Lines{"true", ".title", "20px", "#FF0000", "20", "16711680", "center",
                                 "null", "false", "undefined"}));
}

TEST(StyleSheet, AFieldWithASheetStylesItsHtmlAndReadsItBackAsGiven) {
    Actions a;
    assign(a, "css", newStyleSheet());
    evaluate(a, call(sheet(), "setStyle", {str(".Green"), object({{"color", str("#00FF00")}})}));
    assign(a, "field",
           call(var("_root"), "createTextField",
                {str("t"), num(1), num(0), num(0), num(100), num(20)}));
    setMember(a, var("field"), "styleSheet", sheet());
    const std::string html = "<span class='green'>a</span>b";
    setMember(a, var("field"), "htmlText", str(html));
    trace(a, get(var("field"), "htmlText"));
    trace(a, get(var("field"), "text"));
    trace(a, get(call(var("field"), "getTextFormat", {num(0)}), "color"));
    trace(a, get(call(var("field"), "getTextFormat", {num(1)}), "color"));
    // With a sheet, text is read as markup too and reads back as it was
    // set; without the sheet the field is a plain one again.
    setMember(a, var("field"), "text", str("c<b>d</b>"));
    trace(a, get(var("field"), "text"));
    trace(a, get(var("field"), "htmlText"));
    setMember(a, var("field"), "styleSheet", null());
    trace(a, get(var("field"), "htmlText"));
    trace(a, get(var("field"), "html"));
    // A clip is no sheet.
    setMember(a, var("field"), "styleSheet", var("_root"));
    trace(a, get(var("field"), "styleSheet"));
    EXPECT_EQ(traceOf(a),
              (Lines{html, "ab", "65280", "0", "cd", "c<b>d</b>", "cd", "false", "undefined"}));
}

} // namespace
