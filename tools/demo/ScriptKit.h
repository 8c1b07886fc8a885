#pragma once
// Scripts for the demo movies written as expressions and statements, so the
// code that builds them reads close to the script it stands for:
// spark.get("_x") + spark.get("vx") leaves spark._x + spark.vx on the stack.

#include "swf/writer/Actions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glimmer::demo {

// Appends the actions that leave one value on the stack.
class Expr {
  public:
    using Emitter = std::function<void(swf::Actions&)>;

    explicit Expr(Emitter emit) : emit_(std::move(emit)) {}
    Expr(double number);
    Expr(int number) : Expr(static_cast<double>(number)) {}
    Expr(const char* text);

    void emit(swf::Actions& actions) const { emit_(actions); }

    Expr get(std::string member) const; // this.member
    Expr at(Expr key) const;            // this[key]
    Expr call(std::string method, std::vector<Expr> args = {}) const;

  private:
    Emitter emit_;
};

class Script;

Expr var(std::string name); // a variable or a path, looked up along the scope chain
Expr self();                // this
Expr callFunction(std::string name, std::vector<Expr> args = {});
Expr construct(std::string className, std::vector<Expr> args = {});
Expr function(std::vector<std::string> params, const Script& body);
Expr typeOf(Expr value);
Expr random(); // Math.random()

Expr operator+(Expr left, Expr right); // numbers add, strings join
Expr operator-(Expr left, Expr right);
Expr operator*(Expr left, Expr right);
Expr operator/(Expr left, Expr right);
Expr operator%(Expr left, Expr right);
Expr operator<(Expr left, Expr right);
Expr operator>(Expr left, Expr right);
Expr operator==(Expr left, Expr right); // strict
Expr operator!(Expr value);

// A list of statements. Branch labels are made when the script is written
// out, so one script may be inlined into another any number of times.
class Script {
  public:
    Script& let(std::string name, Expr value);    // var name = value
    Script& assign(std::string name, Expr value); // name = value
    Script& set(Expr target, std::string member, Expr value);
    Script& run(Expr value); // evaluates and forgets
    Script& trace(Expr value);
    Script& stop();
    Script& returns(Expr value);
    Script& then(const Script& more); // more's statements, in line
    Script& when(Expr condition, const Script& then);
    Script& repeatWhile(Expr condition, const Script& body);

    swf::Actions actions() const;
    std::vector<std::uint8_t> bytes() const { return actions().bytes(); }

  private:
    // Writes into `actions`, taking fresh label numbers from `labels`.
    using Statement = std::function<void(swf::Actions& actions, int& labels)>;

    void writeInto(swf::Actions& actions, int& labels) const;
    Script& add(Statement statement);

    std::vector<Statement> statements_;
};

} // namespace glimmer::demo
