#pragma once

// A movie with an input field, for typing tests: a 100 x 50 blue stage whose
// left half is a field bound to the variable "typed"; its two frames play in a
// loop until that variable reads "hi".

#include "swf/format/ActionCodes.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <filesystem>
#include <string>

inline bool WriteFieldMovie(const std::filesystem::path& path) {
    namespace action = swf::action;
    swf::MovieOptions options;
    options.width = 100;
    options.height = 50;
    options.frameRate = 10;
    swf::MovieWriter writer(options);
    writer.setBackground(swf::Rgba{0, 0, 255, 255});
    swf::EditText field;
    field.bounds = swf::Rect{0, 50 * 20, 0, 50 * 20};
    field.fontClass = "_sans";
    field.fontHeight = 12 * 20;
    field.color = swf::Rgba{0, 0, 0, 255};
    field.variableName = "typed";
    writer.place(writer.defineEditText(field), 1);
    writer.showFrame();
    writer.doAction(swf::Actions()
                        .push({std::string("typed")})
                        .op(action::GetVariable)
                        .push({std::string("hi")})
                        .op(action::StringEquals)
                        .op(action::Not)
                        .ifTrue("go on")
                        .stop()
                        .label("go on")
                        .bytes());
    writer.showFrame();
    return writer.writeFile(path);
}
