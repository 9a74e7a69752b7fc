// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The component model: objects, ownership by an owner component, and event types.

#include <functional>
#include <string>
#include <vector>

#include "framework/base/keys.h"

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// A key as pressed, before it types anything: its virtual-key code and the modifiers
// held (framework/base/keys.h). A handler that sets Key to 0 has used the key up.
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

// A component is freed by its owner: the owner deletes the components it owns, the
// newest first, when it is destroyed itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};
