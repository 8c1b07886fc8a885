/*
 * Covers component lifetime and the class registry. Deleting an owner destroys what it owns, and
 * deleting a child removes it from both the owner's component list and the parent's control list.
 * Registering a class twice leaves one entry.
 */
#include "HeadlessFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/Form.h"
#include "platform/Panel.h"

#include <memory>

namespace {

TEST_F(HeadlessTest, OwnerDestroysItsComponents) {
    auto* form = TForm::Create<TForm>(Application);
    bool destroyed = false;
    class TWatched : public TPanel {
      public:
        // Keeps a reference to the flag, so the flag must outlive the panel. The destructor sets
        // it.
        TWatched(TComponent* owner, bool& flag) : TPanel(owner), flag_(flag) {}
        ~TWatched() override { flag_ = true; }

      private:
        bool& flag_;
    };
    auto* panel = new TWatched(form, destroyed);
    panel->SetParent(form);
    form->HandleNeeded();
    EXPECT_EQ(form->ComponentCount(), 1);
    delete form;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST_F(HeadlessTest, DeletingAChildDetachesIt) {
    auto* form = TForm::Create<TForm>(Application);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    // Creates the peers, so the deletion also covers a control that already has one.
    form->HandleNeeded();
    ASSERT_NE(backend.PeerOf(*panel), nullptr);
    delete panel;
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(form->ComponentCount(), 0);
}

TEST(ComponentRegistry, RegisteredClassesCreateInstances) {
    RegisterComponents<TPanel>("Samples", "TPanel");
    RegisterComponents<TPanel>("Standard", "TPanel");
    int found = 0;
    for (const TRegisteredComponent& entry : RegisteredComponents()) {
        if (entry.className == "TPanel") {
            ++found;
            EXPECT_EQ(entry.page, "Standard") << "registering again moves the class";
            // Created without an owner, so the unique_ptr alone deletes it.
            std::unique_ptr<TComponent> made(entry.create(nullptr));
            EXPECT_NE(dynamic_cast<TPanel*>(made.get()), nullptr);
        }
    }
    EXPECT_EQ(found, 1);
}

} // namespace
