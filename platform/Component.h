#pragma once

// The root classes: TObject, and TComponent, which owns the components created with it
// as owner and destroys them with itself.

#include <string>
#include <vector>

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

  protected:
    // Destroys the owned components now, latest first; descendants whose own
    // teardown needs its components gone before it runs call this first.
    void DestroyComponents();

  private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::string name_;
    int tag_ = 0;
};
