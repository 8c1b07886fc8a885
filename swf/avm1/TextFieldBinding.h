#pragma once
// Text fields bound to a variable (DefineEditText's variable name): the
// field shows the variable, a path relative to the field's parent clip such
// as "score", "_root.score" or "/clip:score".

#include <string_view>

namespace swf {
class Clip;
class TextField;
} // namespace swf

namespace swf::avm1 {

class Vm;

// Shows the variable's value in the field when it changed. A variable still
// undefined when the field is first bound to it gets the field's text
// instead, as the reference player gives it: a field from a tag shows and
// gives its tag's text again (an HTML one the markup as the tag wrote it),
// and one whose tag has no text gives nothing.
void bindTextField(Vm& vm, Clip& parent, TextField& field);

// Writes text a script put in the field back into its variable.
void storeTextFieldVariable(Vm& vm, Clip& parent, TextField& field);

} // namespace swf::avm1
