// Whether the cable gave back what the program sent, where the program awaited the radio's answer.
//
// With the "Duplex" box of the firmware update window ticked (as it is at start-up), the program
// takes the cable for one that gives back nothing of what it sends. A cable that echoes then hands
// each frame back where the answer is awaited, and every session fails as though the radio were
// silent; advice to check the radio cannot help. The bytes prove the cause: after every frame the
// line gave back that frame first, byte for byte, and the answer awaited held nothing else. What
// comes behind the whole frame (the radio answering the frame it heard) is no part of the answer
// awaited, as the program reads it. A frame that got nothing back, one given back cut short, any
// other byte where its answer was awaited, or a frame whose echo the program awaited, leaves the
// proof wanting: the failure is then told as it always was.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/model/record.h"

namespace k230r {

class EchoWatch {
public:
    // The port opened: nothing sent on it yet.
    void Opened();
    // A frame went (new, or again), whose answer is `replyBytes` long; `echoAwaited`: the program
    // reads the frame's echo before it.
    void Sent(std::span<const Byte> frame, std::size_t replyBytes, bool echoAwaited);
    // Bytes came on the line since the last frame went.
    void Came(std::span<const Byte> bytes);
    // Every frame sent since the port opened (one at least) got back its own bytes where its answer
    // was awaited, and nothing else there.
    bool OnlyEchoes() const { return sends_ > 0 && earlierEchoed_ && LastEchoed(); }

private:
    bool LastEchoed() const;

    std::vector<Byte> frame_;  // of the last send
    std::size_t reply_ = 0;
    bool echoAwaited_ = false;
    std::vector<Byte> came_;   // its first bytes back, as many as tell
    std::size_t sends_ = 0;
    bool earlierEchoed_ = true;  // every send before the last
};

}  // namespace k230r
