/*
 * Turns small trees of expressions and lists of statements into stack machine actions. An Expr
 * wraps a function that appends code leaving one value on the stack; a Script keeps statements
 * that use up what they push. Nothing is written until Script::actions() runs them in order with
 * one label counter, which nested scripts share. The order of the pushes matters everywhere, since
 * each action pops its operands from the top.
 */
#include "tools/demo/ScriptKit.h"

#include "swf/format/ActionCodes.h"

#include <utility>

namespace glimmer::demo {

namespace {

// Arguments go on the stack last first, then their count.
void pushArguments(swf::Actions& actions, const std::vector<Expr>& args) {
    // For f(a, b) this pushes b, a, 2, so the player takes the count first and then a before b. An
    // empty list pushes just the count 0.
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        it->emit(actions);
    actions.push({static_cast<double>(args.size())});
}

// The operands are held by value, so an Expr can be reused freely. Each use writes its code again,
// though: a random() used twice gives two different numbers.
Expr binary(Expr left, std::uint8_t code, Expr right) {
    return Expr([left = std::move(left), code, right = std::move(right)](swf::Actions& actions) {
        left.emit(actions);
        right.emit(actions);
        actions.op(code);
    });
}

// Gives L0, L1 and so on; the counter is passed by reference so that nested branches never reuse a
// name within one Actions.
std::string freshLabel(int& labels) {
    return "L" + std::to_string(labels++);
}

} // namespace

Expr::Expr(double number) : emit_([number](swf::Actions& actions) { actions.push({number}); }) {}

// Copies the text, so the pointer need not outlive this call; it must not be null.
Expr::Expr(const char* text)
    : emit_([value = std::string(text)](swf::Actions& actions) { actions.push({value}); }) {}

Expr Expr::get(std::string member) const {
    return at(Expr(member.c_str()));
}

Expr Expr::at(Expr key) const {
    return Expr([target = *this, key = std::move(key)](swf::Actions& actions) {
        target.emit(actions);
        key.emit(actions);
        actions.op(swf::action::GetMember);
    });
}

// The arguments go first, then the object, then the method name: target.f(a, b) becomes b, a, 2,
// target, "f", CallMethod.
Expr Expr::call(std::string method, std::vector<Expr> args) const {
    return Expr([target = *this, method = std::move(method),
                 args = std::move(args)](swf::Actions& actions) {
        pushArguments(actions, args);
        target.emit(actions);
        actions.push({method}).op(swf::action::CallMethod);
    });
}

Expr var(std::string name) {
    return Expr([name = std::move(name)](swf::Actions& actions) {
        actions.push({name}).op(swf::action::GetVariable);
    });
}

Expr self() {
    return var("this");
}

// The result stays on the stack even if the function returns nothing useful, so a call made for
// its effect belongs in Script::run.
Expr callFunction(std::string name, std::vector<Expr> args) {
    return Expr([name = std::move(name), args = std::move(args)](swf::Actions& actions) {
        pushArguments(actions, args);
        actions.push({name}).op(swf::action::CallFunction);
    });
}

Expr construct(std::string className, std::vector<Expr> args) {
    return Expr([className = std::move(className), args = std::move(args)](swf::Actions& actions) {
        pushArguments(actions, args);
        actions.push({className}).op(swf::action::NewObject);
    });
}

// The body is turned into actions here, not when the expression is emitted, so statements added to
// it later are not included. Its labels start again at L0 in an Actions of its own. The empty name
// makes a function value, left on the stack.
Expr function(std::vector<std::string> params, const Script& body) {
    return Expr([params = std::move(params), code = body.actions()](swf::Actions& actions) {
        actions.defineFunction("", params, code);
    });
}

Expr typeOf(Expr value) {
    return Expr([value = std::move(value)](swf::Actions& actions) {
        value.emit(actions);
        actions.op(swf::action::TypeOf);
    });
}

Expr random() {
    return var("Math").call("random");
}

// The operators write script code and compute nothing in C++, and C++ precedence shapes the tree.
// Plain numbers are still added by C++ first: kStageHeight + 10 + random() * 20 puts a single 490
// into the script.
Expr operator+(Expr left, Expr right) {
    return binary(std::move(left), swf::action::Add2, std::move(right));
}
Expr operator-(Expr left, Expr right) {
    return binary(std::move(left), swf::action::Subtract, std::move(right));
}
Expr operator*(Expr left, Expr right) {
    return binary(std::move(left), swf::action::Multiply, std::move(right));
}
Expr operator/(Expr left, Expr right) {
    return binary(std::move(left), swf::action::Divide, std::move(right));
}
Expr operator%(Expr left, Expr right) {
    return binary(std::move(left), swf::action::Modulo, std::move(right));
}
Expr operator<(Expr left, Expr right) {
    return binary(std::move(left), swf::action::Less2, std::move(right));
}
Expr operator>(Expr left, Expr right) {
    return binary(std::move(left), swf::action::Greater, std::move(right));
}
// Strict means no conversion: the number 1 and the string "1" are not equal.
Expr operator==(Expr left, Expr right) {
    return binary(std::move(left), swf::action::StrictEquals, std::move(right));
}
Expr operator!(Expr value) {
    return Expr([value = std::move(value)](swf::Actions& actions) {
        value.emit(actions);
        actions.op(swf::action::Not);
    });
}

Script& Script::add(Statement statement) {
    statements_.push_back(std::move(statement));
    return *this;
}

// The name is pushed before the value because DefineLocal pops the value first. Inside a function
// the variable is local to that call.
Script& Script::let(std::string name, Expr value) {
    return add([name = std::move(name), value = std::move(value)](swf::Actions& actions, int&) {
        actions.push({name});
        value.emit(actions);
        actions.op(swf::action::DefineLocal);
    });
}

// Unlike let, this changes a variable already found along the scope chain, which is how a function
// updates a counter kept on the timeline.
Script& Script::assign(std::string name, Expr value) {
    return add([name = std::move(name), value = std::move(value)](swf::Actions& actions, int&) {
        actions.push({name});
        value.emit(actions);
        actions.op(swf::action::SetVariable);
    });
}

Script& Script::set(Expr target, std::string member, Expr value) {
    return add([target = std::move(target), member = std::move(member),
                value = std::move(value)](swf::Actions& actions, int&) {
        target.emit(actions);
        actions.push({member});
        value.emit(actions);
        actions.op(swf::action::SetMember);
    });
}

// Pops the result, since a value left behind on every frame would pile up on the stack.
Script& Script::run(Expr value) {
    return add([value = std::move(value)](swf::Actions& actions, int&) {
        value.emit(actions);
        actions.op(swf::action::Pop);
    });
}

Script& Script::trace(Expr value) {
    return add([value = std::move(value)](swf::Actions& actions, int&) {
        value.emit(actions);
        actions.op(swf::action::Trace);
    });
}

Script& Script::stop() {
    return add([](swf::Actions& actions, int&) { actions.stop(); });
}

Script& Script::returns(Expr value) {
    return add([value = std::move(value)](swf::Actions& actions, int&) {
        value.emit(actions);
        actions.op(swf::action::Return);
    });
}

// Keeps a copy of the script as it is now, and passes on the caller's label counter so inlined
// branches get names of their own.
Script& Script::then(const Script& more) {
    return add([more](swf::Actions& actions, int& labels) { more.writeInto(actions, labels); });
}

// Branches over the body when the negated condition holds, as the only conditional jump used here
// is the one taken on true.
Script& Script::when(Expr condition, const Script& then) {
    return add([condition = std::move(condition), then](swf::Actions& actions, int& labels) {
        const std::string skip = freshLabel(labels);
        (!condition).emit(actions);
        actions.ifTrue(skip);
        then.writeInto(actions, labels);
        actions.label(skip);
    });
}

// The test stands at the top, so the body may run zero times. The body itself must make the
// condition false in the end, or the script never leaves the loop.
Script& Script::repeatWhile(Expr condition, const Script& body) {
    return add([condition = std::move(condition), body](swf::Actions& actions, int& labels) {
        const std::string top = freshLabel(labels);
        const std::string done = freshLabel(labels);
        actions.label(top);
        (!condition).emit(actions);
        actions.ifTrue(done);
        body.writeInto(actions, labels);
        actions.jump(top);
        actions.label(done);
    });
}

void Script::writeInto(swf::Actions& actions, int& labels) const {
    for (const Statement& statement : statements_)
        statement(actions, labels);
}

// Starts from an empty Actions and label 0 on each call, so writing the same script twice gives
// the same code.
swf::Actions Script::actions() const {
    swf::Actions actions;
    int labels = 0;
    writeInto(actions, labels);
    return actions;
}

} // namespace glimmer::demo
