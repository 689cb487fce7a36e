// A small programming session over the link for tests and the benchmark: "PROGRAM", identify,
// a list of block reads and writes, "END", with the reply checks and state steps the link
// expects of a session. Enough to drive the link against the simulated radio.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "link/link_session.h"
#include "radiosim/simulated_radio.h"

namespace k230r::radiosim {

struct BlockWrite {
    std::uint32_t address;
    Block data;
};

class BlockSession final : public CommProtocol {
public:
    explicit BlockSession(LinkSession& link);
    ~BlockSession() override;

    // Opens link.ComPort and runs the whole session; returns when it has ended (true: success).
    bool Run(std::vector<std::uint32_t> reads, std::vector<BlockWrite> writes);

    // The blocks read, by address.
    const std::map<std::uint32_t, Block>& ReadData() const { return read_; }
    std::string RadioModel() const { return model_; }
    int Restarts() const { return restarts_; }
    int Ends() const { return ends_; }
    bool Succeeded() const { return succeeded_; }

    bool IsProgramReply(std::span<const Byte> received) override;
    bool DispatchDataReply(std::span<const Byte> received) override;
    void NextCommStep() override;
    void RestartCommSession() override;
    void CommEnd(bool success) override;

private:
    void SendProgram();
    void SendNextBlock();
    void EndCommSession(bool success);
    std::size_t Echo() const;

    LinkSession& link_;
    std::vector<std::uint32_t> reads_;
    std::vector<BlockWrite> writes_;
    std::size_t next_ = 0;  // index into reads, then writes
    std::map<std::uint32_t, Block> read_;
    std::string model_;
    int restarts_ = 0;
    int ends_ = 0;
    bool succeeded_ = false;
};

}  // namespace k230r::radiosim
