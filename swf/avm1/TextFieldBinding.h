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
// undefined the first time gets the field's text instead, as the reference
// player gives it.
void bindTextField(Vm& vm, Clip& parent, TextField& field);

// Writes text a script put in the field back into its variable.
void storeTextFieldVariable(Vm& vm, Clip& parent, TextField& field);

} // namespace swf::avm1
