#pragma once
// Expressions for hand-written test scripts. Each one appends the actions
// that leave its value on the stack, so a test reads close to the script it
// stands for: trace(call(var("a"), "slice", {num(1)})) is trace(a.slice(1)).

#include "swf/format/ActionCodes.h"
#include "swf/writer/Actions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace swf::test::expr {

using Expr = std::function<void(Actions&)>;
using Exprs = std::vector<Expr>;

inline Expr value(Actions::Value v) {
    return [v](Actions& a) { a.push({v}); };
}
inline Expr num(double n) {
    return value(n);
}
inline Expr str(std::string s) {
    return value(std::move(s));
}
inline Expr boolean(bool b) {
    return value(b);
}
inline Expr undefined() {
    return value(Actions::Undefined{});
}
inline Expr null() {
    return value(Actions::Null{});
}

inline Expr var(std::string name) {
    return [name](Actions& a) { a.push({name}).op(action::GetVariable); };
}

namespace detail {
// Arguments go on the stack last first, then their count.
inline void pushArguments(Actions& a, const Exprs& args) {
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        (*it)(a);
    a.push({static_cast<double>(args.size())});
}
} // namespace detail

// [items…]
inline Expr array(Exprs items) {
    return [items](Actions& a) {
        detail::pushArguments(a, items);
        a.op(action::InitArray);
    };
}

// {name: value, …}
inline Expr object(std::vector<std::pair<std::string, Expr>> fields) {
    return [fields](Actions& a) {
        for (const auto& [name, field] : fields) {
            a.push({name});
            field(a);
        }
        a.push({static_cast<double>(fields.size())}).op(action::InitObject);
    };
}

// target.name
inline Expr get(Expr target, std::string name) {
    return [target, name](Actions& a) {
        target(a);
        a.push({name}).op(action::GetMember);
    };
}

// target[key]
inline Expr at(Expr target, Expr key) {
    return [target, key](Actions& a) {
        target(a);
        key(a);
        a.op(action::GetMember);
    };
}

// target.method(args…)
inline Expr call(Expr target, std::string method, Exprs args = {}) {
    return [target, method, args](Actions& a) {
        detail::pushArguments(a, args);
        target(a);
        a.push({method}).op(action::CallMethod);
    };
}

// name(args…)
inline Expr callFunction(std::string name, Exprs args = {}) {
    return [name, args](Actions& a) {
        detail::pushArguments(a, args);
        a.push({name}).op(action::CallFunction);
    };
}

// new name(args…)
inline Expr construct(std::string name, Exprs args = {}) {
    return [name, args](Actions& a) {
        detail::pushArguments(a, args);
        a.push({name}).op(action::NewObject);
    };
}

// Any two-operand action: left op right.
inline Expr binary(Expr left, std::uint8_t op, Expr right) {
    return [left, op, right](Actions& a) {
        left(a);
        right(a);
        a.op(op);
    };
}

// first, then: evaluates both and keeps the second (the comma operator).
inline Expr comma(Expr first, Expr then) {
    return [first, then](Actions& a) {
        first(a);
        a.op(action::Pop);
        then(a);
    };
}

// Statements.
inline void assign(Actions& a, const std::string& name, const Expr& value) {
    a.push({name});
    value(a);
    a.op(action::SetVariable);
}
inline void setMember(Actions& a, const Expr& target, const std::string& name, const Expr& value) {
    target(a);
    a.push({name});
    value(a);
    a.op(action::SetMember);
}
inline void trace(Actions& a, const Expr& value) {
    value(a);
    a.op(action::Trace);
}
inline void evaluate(Actions& a, const Expr& value) {
    value(a);
    a.op(action::Pop);
}

// A function body that returns `value`.
inline Actions returning(const Expr& value) {
    Actions body;
    value(body);
    body.op(action::Return);
    return body;
}

} // namespace swf::test::expr
