// The step of a long file operation that keeps a progress window moving: the loaders of large
// contact lists make one step per contact. The window behind it belongs to the caller; tests and
// quiet loads pass none.
#pragma once

namespace k230r {

class ProgressStepper {
public:
    virtual ~ProgressStepper() = default;
    // One step of the current stage.
    virtual void Next_Show_Progress_Index() = 0;
};

}  // namespace k230r
