/*
 * Ties components into an ownership tree: each one joins its owner's list when constructed and
 * leaves it when destroyed, after deleting what it owns.
 */
#include "platform/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_ != nullptr) {
        owner_->InsertComponent(this);
    }
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_ != nullptr) {
        owner_->RemoveComponent(this);
    }
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        // The list is read afresh each round, because a destructor may delete other components
        // too.
        TComponent* last = components_.back();
        delete last; // its destructor removes it from components_
    }
}

void TComponent::InsertComponent(TComponent* component) {
    components_.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    auto found = std::find(components_.begin(), components_.end(), component);
    if (found != components_.end()) {
        components_.erase(found);
    }
}
