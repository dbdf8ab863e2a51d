#pragma once
// A copy of a live scene object and its children: name (with "(Clone)" on the
// copy's root), tag, layer, active flag, local pose, and every component with
// the values of its registered fields as they stand now; working state that
// is not a field starts from the class's defaults, as it does for an object
// made from a template. References to objects inside the copied tree are moved
// to their copies; references outside it keep their targets. References held
// in lists are copied as they are. The copy is placed (its create and enable
// callbacks run) before it is returned.

namespace gr {

class GameObject;

class ObjectCopier {
public:
    // nullptr when the copy died in its own create callbacks.
    static GameObject* copy(const GameObject& original, GameObject* parent);
};

}  // namespace gr
