#pragma once

// The palette of components offered to form designers, by page. Design tools read
// it; programs only register.

#include "platform/Component.h"

#include <functional>
#include <string>
#include <vector>

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

struct TRegisteredComponent {
    std::string page;
    std::string className;
    TComponentFactory create;
};

void RegisterComponentClass(const std::string& page, const std::string& className,
                            TComponentFactory create);

// RegisterComponents<TTkBtn>("Samples", "TTkBtn");
template <class T> void RegisterComponents(const std::string& page, const std::string& className) {
    RegisterComponentClass(page, className, [](TComponent* owner) { return new T(owner); });
}

const std::vector<TRegisteredComponent>& RegisteredComponents();
