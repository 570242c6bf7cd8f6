#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class VisitorController;

// The cash desk as a visitor sees it: the line it joins once it has its pet back, and the
// table its banknotes go to. The desk is built on top of the visitors, so the visitor knows
// it only through this contract; the desk implements it.
class IVisitorCashDesk {
public:
    virtual ~IVisitorCashDesk() = default;

    // Puts the visitor, its pet in its arms, into the desk's paying line.
    virtual void EnqueueVisitor(VisitorController& visitor) = 0;
    // Takes over one banknote a paying visitor has just laid down: `money` is a fresh copy
    // of the visitor's banknote template, standing at `parent` (the pet) with no rotation.
    // The desk sets its banknote up on `parent` at `localPosition` (units, local to parent)
    // and puts it on the table, where the desk owns it from then on.
    virtual void AddVisitorMoney(engine::GameObject& money, engine::Transform& parent,
                                 glm::vec3 localPosition) = 0;

protected:
    IVisitorCashDesk() = default;
    IVisitorCashDesk(const IVisitorCashDesk&) = default;
    IVisitorCashDesk& operator=(const IVisitorCashDesk&) = default;
};
