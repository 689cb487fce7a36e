/*
 * Simulates the radio's side of a serial link on a simulated clock, with faults injected on
 * request. Receive stamps each incoming byte, collects bytes in pending_ until they form a frame,
 * and passes the frame to HandleFrame. That logs it, lets PickFault choose a matching rule, gets
 * the normal reply from Answer, and sends it, altered or not, through Emit. Mode flags set by
 * earlier frames decide which later frames are recognised and answered, so the order of commands
 * matters. ParseFaultRule and LoadMemoryText turn text into fault rules and initial memory.
 */
#include "radiosim/simulated_radio.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "link/program_frames.h"

namespace k230r::radiosim {

namespace {

// Clears the low four bits, giving the start of the 16-byte block that holds an address: 0x1237
// becomes 0x1230.
constexpr std::uint32_t kBlockMask = ~std::uint32_t{0xF};
constexpr std::array<Byte, 5> kAprsModeCommand = {'k', 'a', 'p', 'r', 's'};
constexpr std::array<Byte, 10> kKindRecordCommand = {'k', 'i', 'n', 'd', 'r', 'e', 'c', 'o', 'r', 'd'};
constexpr std::array<Byte, 9> kRecordingCommand = {'r', 'e', 'c', 'o', 'r', 'd', 'i', 'n', 'g'};

// Most significant byte first: 00 00 01 2C gives 300. With more than four bytes the leading ones
// are shifted out.
std::uint32_t BigEndian(std::span<const Byte> bytes) {
    std::uint32_t v = 0;
    for (const Byte b : bytes) v = v << 8 | b;
    return v;
}

// Plain concatenation: GCC 12 misreads `"text" + std::string` chains in optimised builds.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text.append(part);
    return text;
}

// An all-blank text comes back empty, which the number parsers then refuse.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Decimal unless the text starts with 0x or 0X, so "010" is ten and "0x10" is sixteen. The whole
// text has to be used up: "12ab" fails, and so does a value too large for T.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    text = Trim(text);
    int base = 10;
    // A bare "0x" is too short to count as a prefix; it is then parsed as decimal, stops at the x
    // and fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// strtod needs a terminated string, which a view does not promise, hence the copy. The range test
// also refuses "nan", because comparisons with NaN are false.
bool ParseProbability(std::string_view text, double& value) {
    const std::string copy(Trim(text));
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size() && value >= 0.0 && value <= 1.0;
}

// The letters are those of the frame= setting in a fault rule. They are case-sensitive and are not
// the first bytes of the frames: G stands for a page frame, which starts with 0x01.
std::optional<FrameKind> FrameKindByLetter(std::string_view text) {
    if (text == "P") return FrameKind::Program;
    if (text == "I") return FrameKind::Identify;
    if (text == "R") return FrameKind::Read;
    if (text == "W") return FrameKind::Write;
    if (text == "E") return FrameKind::End;
    if (text == "U") return FrameKind::Update;
    if (text == "G") return FrameKind::Page;
    if (text == "C") return FrameKind::Cancel;
    if (text == "A") return FrameKind::Aprs;
    if (text == "K") return FrameKind::Record;
    return std::nullopt;
}

constexpr std::array<Byte, 6> kUpdateCommand = {'U', 'P', 'D', 'A', 'T', 'E'};
constexpr Byte kPageCommand = 0x01;
constexpr Byte kCancelCommand = 0x18;
// One command byte, four of address, 32 of data, two of checksum and one closing kAck.
constexpr std::size_t kPageFrameBytes = 40;
constexpr std::size_t kFlashPageBytes = 32;

// Zero marks a byte that starts no boot loader frame, and Receive discards it.
std::size_t BootFrameLengthOf(Byte first) {
    switch (first) {
        case 'P': return kProgramCommand.size();
        case 'U': return kUpdateCommand.size();
        case kIdentifyCommand: return 1;
        case kPageCommand: return kPageFrameBytes;
        case kCancelCommand: return 1;
        default: return 0;
    }
}

// The default is reached only by kCancelCommand, because Receive has already dropped the bytes for
// which BootFrameLengthOf gives 0. A new boot frame needs a case in both functions.
FrameKind BootFrameKindOf(Byte first) {
    switch (first) {
        case 'P': return FrameKind::Program;
        case 'U': return FrameKind::Update;
        case kIdentifyCommand: return FrameKind::Identify;
        case kPageCommand: return FrameKind::Page;
        default: return FrameKind::Cancel;
    }
}

// Least significant byte first, unlike the indexes read by BigEndian: 20 01 00 00 after the
// command byte is address 0x120.
std::uint32_t PageAddress(std::span<const Byte> frame) {
    return static_cast<std::uint32_t>(frame[1]) | static_cast<std::uint32_t>(frame[2]) << 8 |
           static_cast<std::uint32_t>(frame[3]) << 16 | static_cast<std::uint32_t>(frame[4]) << 24;
}

// How long a frame that starts with this byte is; 0 for a byte that starts no frame. The report
// download's letters start frames only once "kaprs" has been taken.
std::size_t FrameLengthOf(Byte first, bool aprsMode) {
    switch (first) {
        case 'P': return kProgramCommand.size();
        case kIdentifyCommand: return 1;
        case kReadCommand: return kReadFrameLength;
        case kWriteCommand: return kBlockFrameLength;
        case 'E': return kEndCommand.size();
        case 'k': return kAprsModeCommand.size();
        case 'X':
        // A letter, four bytes of entry index and kAck.
        case 'V': return aprsMode ? 6 : 0;
        // A letter, four bytes of entry index, four of offset and a byte that has to be 0x20.
        case 'M': return aprsMode ? 10 : 0;
        default: return 0;
    }
}

// Besides 'E', the default also takes in the record letters 'h', 'r' and 'Z'; HandleFrame replaces
// the kind for those, so the value given here does not matter.
FrameKind FrameKindOf(Byte first) {
    switch (first) {
        case 'P': return FrameKind::Program;
        case kIdentifyCommand: return FrameKind::Identify;
        case kReadCommand: return FrameKind::Read;
        case kWriteCommand: return FrameKind::Write;
        case 'k':
        case 'X':
        case 'V':
        case 'M': return FrameKind::Aprs;
        default: return FrameKind::End;
    }
}

}  // namespace

std::string_view FrameKindName(FrameKind kind) {
    switch (kind) {
        case FrameKind::Program: return "PROGRAM";
        case FrameKind::Identify: return "identify";
        case FrameKind::Read: return "R";
        case FrameKind::Write: return "W";
        case FrameKind::End: return "END";
        case FrameKind::Update: return "UPDATE";
        case FrameKind::Page: return "page";
        case FrameKind::Cancel: return "CAN";
        case FrameKind::Aprs: return "APRS";
        case FrameKind::Record: return "record";
    }
    return "?";
}

// These strings are also the input syntax: FaultByName compares against them, so changing one
// changes what ParseFaultRule accepts.
std::string_view FaultName(Fault fault) {
    switch (fault) {
        case Fault::Drop: return "drop";
        case Fault::Delay: return "delay";
        case Fault::Split: return "split";
        case Fault::CorruptByte: return "corrupt_byte";
        case Fault::CorruptChecksum: return "corrupt_checksum";
        case Fault::CorruptAddress: return "corrupt_address";
        case Fault::AddBytes: return "add_bytes";
        case Fault::RemoveBytes: return "remove_bytes";
        case Fault::Answer15: return "answer_15";
        case Fault::Answer0A: return "answer_0a";
        case Fault::Answer0B: return "answer_0b";
        case Fault::NeverAnswerEnd: return "never_answer_end";
        case Fault::Twice: return "twice";
        case Fault::TwiceAfterNext: return "twice_after_next";
        case Fault::Misread: return "misread";
        case Fault::StrayBefore: return "stray_before";
        case Fault::StrayAfter: return "stray_after";
        case Fault::BrokenOff: return "broken_off";
    }
    return "?";
}

// Only faults listed in kAllFaults or kAnswerFaults can be found, so a new fault has to be added
// to one of them as well as to FaultName.
std::optional<Fault> FaultByName(std::string_view name) {
    for (const Fault fault : kAllFaults) {
        if (FaultName(fault) == name) return fault;
    }
    for (const Fault fault : kAnswerFaults) {
        if (FaultName(fault) == name) return fault;
    }
    return std::nullopt;
}

// The text is a fault name followed by name=value settings, all separated by commas.
// "delay,frame=R,nth=2,delay_us=500" delays the second matching read reply by 500 microseconds.
// Settings left out keep the defaults of FaultRule, and a setting given twice takes the later
// value. On failure the result is empty and error, if not null, gets the reason.
std::optional<FaultRule> ParseFaultRule(std::string_view text, std::string* error) {
    const auto fail = [&](std::string reason) -> std::optional<FaultRule> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    FaultRule rule;
    bool first = true;
    // The test of first lets empty text through once, so that it is reported as an unknown fault.
    // A trailing comma leaves nothing to read and is accepted, while an empty item between two
    // commas fails as not being name=value.
    while (!text.empty() || first) {
        const std::size_t comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (first) {
            first = false;
            const auto fault = FaultByName(item);
            if (!fault) return fail(Join({"unknown fault \"", item, "\""}));
            rule.fault = *fault;
            continue;
        }
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) return fail(Join({"\"", item, "\" is not name=value"}));
        const std::string_view name = Trim(item.substr(0, equals));
        const std::string_view value = Trim(item.substr(equals + 1));
        bool ok = true;
        long long number = 0;
        if (name == "frame") {
            rule.frame = FrameKindByLetter(value);
            ok = rule.frame.has_value();
        } else if (name == "from") {
            ok = ParseNumber(value, rule.firstAddress);
        } else if (name == "to") {
            ok = ParseNumber(value, rule.lastAddress);
        } else if (name == "nth") {
            // 0 is allowed and means every matching reply; see PickFault.
            ok = ParseNumber(value, rule.occurrence) && rule.occurrence >= 0;
        } else if (name == "p") {
            ok = ParseProbability(value, rule.probability);
        } else if (name == "delay_us") {
            // Up to one hour. The number is read as a signed long long so that a negative delay
            // can be told apart and refused.
            ok = ParseNumber(value, number) && number >= 0 && number <= 3600LL * 1000000;
            rule.delay = std::chrono::microseconds(number);
        } else if (name == "at") {
            ok = ParseNumber(value, rule.splitAt);
        } else if (name == "count") {
            ok = ParseNumber(value, rule.count) && rule.count <= 64;
        } else if (name == "mask" || name == "byte") {
            unsigned byte = 0;
            // A zero mask is refused because XOR with it would leave the misread request
            // unchanged. As a fill byte, zero is valid.
            ok = ParseNumber(value, byte) && byte <= 0xFF && (name == "byte" || byte != 0);
            if (name == "mask") rule.misreadMask = static_cast<Byte>(byte);
            else rule.fill = static_cast<Byte>(byte);
        } else {
            return fail(Join({"unknown setting \"", name, "\""}));
        }
        if (!ok) return fail(Join({"bad value for ", name, ": \"", value, "\""}));
    }
    return rule;
}

// The seed is read from options_ because the parameter has been moved from. Members are
// initialised in the order the class declares them, so options_ has to stay ahead of random_.
SimulatedRadio::SimulatedRadio(RadioOptions options) : options_(std::move(options)), random_(options_.seed) {
    if (!options_.password.empty()) {
        // Starting from the current block keeps the bytes around the password. A short password is
        // padded with 0xFF up to kPasswordBytes and a longer one is cut there.
        Block block = ReadBlock(kPasswordBlockAddress);
        for (std::size_t i = 0; i < kPasswordBytes; ++i) {
            block[kPasswordOffset + i] = i < options_.password.size() ? static_cast<Byte>(options_.password[i]) : 0xFF;
        }
        SetBlock(kPasswordBlockAddress, block);
    }
}

// The address may point anywhere inside the block. A block never set reads as sixteen 0xFF bytes
// and is not added to memory_.
Block SimulatedRadio::ReadBlock(std::uint32_t address) const {
    const auto it = memory_.find(address & kBlockMask);
    if (it != memory_.end()) return it->second;
    Block empty;
    empty.fill(0xFF);
    return empty;
}

// Does not touch written_, so blocks set directly stay apart from those the Write frames of a
// session stored.
void SimulatedRadio::SetBlock(std::uint32_t address, const Block& data) { memory_[address & kBlockMask] = data; }

// Joins bytes across page borders, with 0xFF where no page was stored. Two bytes from 0x1F are the
// last byte of page 0 and the first of page 0x20. The lookup relies on the page keys in flash_
// being multiples of 32, which Answer enforces.
std::vector<Byte> SimulatedRadio::FlashBytes(std::uint32_t address, std::size_t length) const {
    std::vector<Byte> bytes(length, 0xFF);
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t at = std::uint64_t{address} + i;
        const auto page = flash_.find(static_cast<std::uint32_t>(at & ~std::uint64_t{kFlashPageBytes - 1}));
        if (page != flash_.end()) bytes[i] = page->second[at % kFlashPageBytes];
    }
    return bytes;
}

// Clears only the logs. Memory, flash, the modes and the match counts of the fault rules carry on.
void SimulatedRadio::ClearRecords() {
    transcript_.clear();
    written_.clear();
}

// Ten bit times for each byte, in nanoseconds: 115200 baud gives 86805. A baud of zero or less
// makes the line take no time at all.
SimTime SimulatedRadio::ByteTime() const {
    if (options_.wireBaud <= 0) return SimTime::zero();
    return SimTime(10LL * 1000000000LL / options_.wireBaud);
}

// Output waits until the line is free, and each byte is stamped with the end of its transfer. With
// spacing 100, from 1000 and the line busy until 1200, two bytes are stamped 1300 and 1400, and
// the line is then busy until 1400. With zero spacing all bytes share one time and lineOutFree_
// stays as it was.
void SimulatedRadio::Emit(std::span<const Byte> bytes, SimTime from, std::vector<TimedByte>& out, SimTime spacing) {
    SimTime at = std::max(from, lineOutFree_);
    for (const Byte b : bytes) {
        at += spacing;
        out.push_back({at, b});
    }
    if (spacing > SimTime::zero()) lineOutFree_ = at;
}

// Returns all that the radio puts on the line because of these bytes, the echo included. An
// incomplete frame stays in pending_, so a frame may be spread over several calls.
std::vector<TimedByte> SimulatedRadio::Receive(std::span<const Byte> bytes, SimTime at) {
    std::vector<TimedByte> out;
    SimTime arrival = std::max(at, lineInFree_);
    for (const Byte b : bytes) {
        arrival += ByteTime();
        lineInFree_ = arrival;
        // Starts one byte time before the arrival, so on a free line the echo ends just as the
        // byte has come in. The echo shares the outgoing line with replies and can be held up by
        // them.
        if (options_.echo) Emit(std::span<const Byte>(&b, 1), arrival - ByteTime(), out, ByteTime());
        pending_.push_back(b);
        // Resynchronise on a byte that starts a frame; a "PROGRAM" whose letters do not follow
        // is dropped byte by byte.
        while (!pending_.empty()) {
            const bool boot = options_.bootLoader;
            // Worked out anew on each pass, because the length can depend on the second letter and
            // on modes that the last handled frame changed.
            const std::size_t length = boot ? BootFrameLengthOf(pending_.front()) : FrameLength(pending_);
            if (length == 0) {
                pending_.erase(pending_.begin());
                continue;
            }
            // Compares just the letters received so far, so a wrong letter is noticed at once. In
            // "PPROGRAM" the second P does not match, the first is dropped, and the rest is still
            // recognised.
            const std::span<const Byte> prefix(pending_.data(), std::min(pending_.size(), length));
            if (pending_.front() == 'P' && !std::equal(prefix.begin(), prefix.end(), kProgramCommand.begin())) {
                pending_.erase(pending_.begin());
                continue;
            }
            if (boot && pending_.front() == 'U' && !std::equal(prefix.begin(), prefix.end(), kUpdateCommand.begin())) {
                pending_.erase(pending_.begin());
                continue;
            }
            // Two commands of different length start with 'k', so the size test is needed to keep
            // std::equal from reading past the shorter one. A lone 'k' is a prefix of both.
            const auto isPrefixOf = [&](std::span<const Byte> command) {
                return prefix.size() <= command.size() && std::equal(prefix.begin(), prefix.end(), command.begin());
            };
            if (!boot && pending_.front() == 'k' && !isPrefixOf(kAprsModeCommand) && !isPrefixOf(kKindRecordCommand)) {
                pending_.erase(pending_.begin());
                continue;
            }
            if (!boot && pending_.front() == 'r' && !std::equal(prefix.begin(), prefix.end(), kRecordingCommand.begin())) {
                pending_.erase(pending_.begin());
                continue;
            }
            if (!boot && pending_.front() == 'E' && !std::equal(prefix.begin(), prefix.end(), kEndCommand.begin())) {
                pending_.erase(pending_.begin());
                continue;
            }
            if (pending_.size() < length) break;
            // Copied out because erasing from pending_ would invalidate a span into it.
            const std::vector<Byte> frame(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(length));
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(length));
            HandleFrame(frame, arrival, out);
        }
    }
    // With zero byte time a delayed reply does not hold the line, so a later reply can be stamped
    // earlier. The stable sort puts them in order and keeps bytes of equal time in the order they
    // were sent.
    std::stable_sort(out.begin(), out.end(), [](const TimedByte& a, const TimedByte& b) { return a.at < b.at; });
    return out;
}

// Builds the undisturbed reply and carries out the command's effect on modes and memory. An empty
// result means the radio stays silent. The length of the frame has been settled by Receive, so
// fixed positions can be read without a check.
std::vector<Byte> SimulatedRadio::Answer(FrameKind kind, std::span<const Byte> frame) {
    switch (kind) {
        case FrameKind::Program: {
            programming_ = true;
            recordMode_ = false;
            playbackMode_ = false;
            if (options_.bootLoader) return {kAck};
            return {kProgramAnswerTag[0], kProgramAnswerTag[1], kAck};
        }
        case FrameKind::Identify: {
            if (!programming_) return {};
            // Laid out as tag, seven bytes of model, band code, four bytes of version, two bytes
            // left at zero, and kAck at 15. A model "AB" is followed by five 0xFF bytes.
            std::vector<Byte> reply(kIdentifyReplyLength, 0x00);
            reply[0] = kIdentifyReplyTag;
            for (std::size_t i = 0; i < 7; ++i) {
                reply[1 + i] = i < options_.model.size() ? static_cast<Byte>(options_.model[i]) : 0xFF;
            }
            reply[8] = options_.bandCode;
            for (std::size_t i = 0; i < 4; ++i) {
                reply[9 + i] = i < options_.version.size() ? static_cast<Byte>(options_.version[i]) : 0xFF;
            }
            reply[15] = kAck;
            return reply;
        }
        case FrameKind::Read: {
            const std::uint32_t address = FrameAddress(frame);
            // A request for anything but one whole, aligned block inside the memory is met with
            // silence, not with kNak.
            if (!programming_ || frame[5] != kBlockBytes || address >= kRadioMemoryBytes || (address & 0xF) != 0) return {};
            const Block data = ReadBlock(address);
            const auto reply = MakeBlockFrame(address, data);
            return {reply.begin(), reply.end()};
        }
        case FrameKind::Write: {
            const std::uint32_t address = FrameAddress(frame);
            if (!programming_ || frame[5] != kBlockBytes || address >= kRadioMemoryBytes || (address & 0xF) != 0) return {};
            // Only a frame whose address and size are good gets as far as kNak. The refusal leaves
            // memory and written_ unchanged.
            if (!IsSum8OK(frame, 1) || frame[23] != kAck) return {kNak};
            Block data;
            std::copy_n(frame.begin() + 6, kBlockBytes, data.begin());
            SetBlock(address, data);
            written_.insert(address);
            return {kAck};
        }
        case FrameKind::Aprs: return AnswerAprs(frame);
        case FrameKind::Record: return AnswerRecord(frame);
        case FrameKind::End: {
            // "END" leaves playback with the programming answer, the report download without one.
            recordMode_ = false;
            if (playbackMode_) {
                playbackMode_ = false;
                return {kProgramAnswerTag[0], kProgramAnswerTag[1], kAck};
            }
            aprsMode_ = false;
            // "kaprs" alone does not set programming_, so ending such a download is silent. If
            // programming mode was on as well, both end here and kAck is sent.
            if (!programming_) return {};
            programming_ = false;
            return {kAck};
        }
        case FrameKind::Update: {
            // Page and cancel frames are ignored until this or "PROGRAM" has been received.
            programming_ = true;
            return {kAck};
        }
        case FrameKind::Page: {
            if (!programming_) return {};
            // The sum covers the four address bytes and 32 data bytes and is sent low byte first:
            // 0x1234 arrives as 34 12. Its maximum, 36 times 255, fits in the two bytes.
            unsigned sum = 0;
            for (std::size_t i = 1; i <= 36; ++i) sum += frame[i];
            if (frame[37] != (sum & 0xFF) || frame[38] != ((sum >> 8) & 0xFF) || frame[39] != kAck) return {kNak};
            const std::uint32_t address = PageAddress(frame);
            // Refusing unaligned addresses keeps the keys of flash_ on page starts, which
            // FlashBytes depends on.
            if (address % kFlashPageBytes != 0) return {kNak};
            Page page;
            std::copy_n(frame.begin() + 5, kFlashPageBytes, page.begin());
            flash_[address] = page;
            written_.insert(address);
            return {kAck};
        }
        case FrameKind::Cancel: {
            if (!programming_) return {};
            programming_ = false;
            return {kAck};
        }
    }
    return {};
}

// "kaprs" needs no programming mode and switches the download on. Every other request is silent
// before it, as are requests with a wrong closing byte or an entry that does not exist.
std::vector<Byte> SimulatedRadio::AnswerAprs(std::span<const Byte> frame) {
    if (frame[0] == 'k') {
        aprsMode_ = true;
        return {kProgramAnswerTag[0], kProgramAnswerTag[1], kAck};
    }
    if (!aprsMode_) return {};
    // 0x80 in byte 1 selects the second list and leaves three bytes for the index: 80 00 00 05 is
    // entry 5 of the second list, 00 00 00 05 is entry 5 of the first.
    const bool second = frame[1] == 0x80;
    const auto& info = second ? aprs_.info2 : aprs_.info1;
    const auto& data = second ? aprs_.data2 : aprs_.data1;
    const std::uint32_t index = second ? BigEndian(frame.subspan(2, 3)) : BigEndian(frame.subspan(1, 4));
    switch (frame[0]) {
        case 'X': {
            if (frame[5] != kAck) return {};
            // A count set in aprs_ takes precedence over the real number of entries, so the two
            // can be made to disagree.
            const std::uint32_t count = (second ? aprs_.count2 : aprs_.count1).value_or(static_cast<std::uint32_t>(info.size()));
            std::vector<Byte> reply = {'X', 0, 0, 0, 0, kAck};
            for (int i = 0; i < 4; ++i) reply[1 + i] = static_cast<Byte>(count >> (24 - 8 * i));
            // The top byte carries the list marker: a count of 300 is sent as 00 00 01 2C for the
            // first list and 80 00 01 2C for the second.
            if (second) reply[1] = 0x80;
            else reply[1] &= 0x7F;
            return reply;
        }
        case 'V': {
            if (frame[5] != kAck || index >= info.size()) return {};
            std::vector<Byte> reply(frame.begin(), frame.begin() + 5);
            reply.insert(reply.end(), info[index].begin(), info[index].end());
            reply.push_back(kAck);
            return reply;
        }
        case 'M': {
            const std::uint32_t offset = BigEndian(frame.subspan(5, 4));
            // Offsets run from 0 to 224 in steps of 32, which is eight pieces. Each data entry
            // therefore has to hold at least 256 bytes, as the copy below does not check.
            if (frame[9] != 0x20 || index >= data.size() || offset > 224 || offset % 32 != 0) return {};
            std::vector<Byte> reply(frame.begin(), frame.end());
            // Overwrites the header from the given position but keeps the list marker: byte 1
            // stays 0x80 for the second list and becomes 0x00 for the first, whatever the value.
            // It fills to the end of reply, so it has to run before the data is appended.
            const auto fillFrom = [&](std::size_t from, Byte value) {
                if (from <= 1 && !second) reply[1] = 0x00;
                std::fill(reply.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(from, 2)), reply.end(), value);
            };
            using Form = AprsHeaderForm;
            // A fixed header byte wins over aprsHeaderForm. If no branch applies, the header is
            // the request repeated unchanged.
            if (options_.aprsPieceHeader) {
                fillFrom(1, *options_.aprsPieceHeader);
            } else if (options_.aprsHeaderForm == Form::ZerosThen20) {
                fillFrom(1, 0x00);
                reply[9] = 0x20;
            } else if (options_.aprsHeaderForm == Form::EntryZeroOffset) {
                std::fill(reply.begin() + 5, reply.begin() + 9, Byte{0});
            } else if (options_.aprsHeaderForm == Form::OffsetLsbFirst) {
                // Offset 96 goes out as 60 00 00 00 instead of 00 00 00 60.
                std::reverse(reply.begin() + 5, reply.begin() + 9);
            } else if (options_.aprsHeaderForm == Form::OffsetAsPiece) {
                // Numbers the piece instead of giving its offset: 96 becomes 3.
                reply[8] = static_cast<Byte>(offset / 32);
                reply[7] = 0;
            } else if (options_.aprsHeaderForm == Form::LastByteZero) {
                reply[9] = 0x00;
            } else if (options_.aprsHeaderForm == Form::SecondListZeros && second) {
                fillFrom(2, 0x00);
            } else if (options_.aprsHeaderForm == Form::RequestThenZeros &&
                       pieceAnswers_ >= options_.aprsNamingAnswers) {
                fillFrom(1, 0x00);
            }
            ++pieceAnswers_;
            reply.insert(reply.end(), data[index].begin() + offset, data[index].begin() + offset + 32);
            reply.push_back(0x00);
            reply.push_back(kAck);
            return reply;
        }
        default: return {};
    }
}

// The same letter can have different lengths, or none, depending on the mode, so the record and
// playback modes are looked at before the general table.
std::size_t SimulatedRadio::FrameLength(std::span<const Byte> pending) const {
    const Byte first = pending.front();
    if (first == 'k') {
        // "kaprs" or "kindrecord": the second letter tells; wait for it.
        if (pending.size() < 2) return kKindRecordCommand.size();
        return pending[1] == 'i' ? kKindRecordCommand.size() : kAprsModeCommand.size();
    }
    if (recordMode_) {
        if (first == 'X' || first == 'V') return 6;
        if (first == 'h') return 2;
        if (first == 'r') return kRecordingCommand.size();
    }
    // A letter, four bytes of row index, a command byte, a checksum and kAck.
    if (playbackMode_ && first == 'Z') return 8;
    return FrameLengthOf(first, aprsMode_);
}

// Three stages: "kindrecord" needs programming mode and opens the record list, "recording" moves
// on to playback, and 'Z' frames are accepted only there. Requests that do not fit the stage or
// are malformed get silence.
std::vector<Byte> SimulatedRadio::AnswerRecord(std::span<const Byte> frame) {
    if (frame[0] == 'k') {
        if (!programming_) return {};
        recordMode_ = true;
        return {'r', records_.state, kAck};
    }
    if (frame[0] == 'Z') {
        if (!playbackMode_) return {};
        // The low byte of the sum of the first six bytes, letter included: row 2 with command 1
        // gives 5A + 02 + 01 = 5D. Only accepted commands are added to playCommands_.
        unsigned sum = 0;
        for (std::size_t i = 0; i < 6; ++i) sum += frame[i];
        const std::uint32_t index = BigEndian(frame.subspan(1, 4));
        if (frame[6] != (sum & 0xFF) || frame[7] != kAck || frame[5] > 1 || index >= records_.rows.size()) return {};
        playCommands_.push_back({index, frame[5]});
        return {kAck};
    }
    if (!recordMode_) return {};
    switch (frame[0]) {
        case 'X': {
            if (frame[5] != kAck) return {};
            // As with the reports, a preset count hides the real number of rows.
            const std::uint32_t count = records_.count.value_or(static_cast<std::uint32_t>(records_.rows.size()));
            std::vector<Byte> reply = {'X', 0, 0, 0, 0, kAck};
            for (int i = 0; i < 4; ++i) reply[1 + i] = static_cast<Byte>(count >> (24 - 8 * i));
            reply[1] &= 0x7F;
            return reply;
        }
        case 'h': {
            if (frame[1] != kAck) return {};
            std::vector<Byte> reply = {'H'};
            reply.insert(reply.end(), records_.text.begin(), records_.text.end());
            reply.push_back(kAck);
            return reply;
        }
        case 'V': {
            const std::uint32_t index = BigEndian(frame.subspan(1, 4));
            if (frame[5] != kAck || index >= records_.rows.size()) return {};
            std::vector<Byte> reply(frame.begin(), frame.begin() + 5);
            reply.insert(reply.end(), records_.rows[index].begin(), records_.rows[index].end());
            reply.push_back(kAck);
            // When the count of row replies reaches misnumberRow, that one reply names the next
            // row number but still carries the data of the row asked for.
            if (++rowAnswers_ == records_.misnumberRow) reply[4] = static_cast<Byte>(reply[4] + 1);
            return reply;
        }
        case 'r': {
            // Programming mode ends too, so a later "END" only leaves playback, and "PROGRAM" is
            // needed before memory can be read again.
            recordMode_ = false;
            programming_ = false;
            playbackMode_ = true;
            return {kProgramAnswerTag[0], kProgramAnswerTag[1], kAck};
        }
        default: return {};
    }
}

// Returns the first rule that hits, or null. The pointer leads into rules_, so it is valid only
// while that container is left unchanged.
const FaultRule* SimulatedRadio::PickFault(FrameKind kind, std::uint32_t address) {
    // Every rule counts the replies it matches, whether or not an earlier rule hits this one.
    const FaultRule* hit = nullptr;
    for (ActiveRule& active : rules_) {
        const FaultRule& rule = active.rule;
        const bool ending = kind == FrameKind::End || kind == FrameKind::Cancel;
        // NeverAnswerEnd applies to end and cancel frames alone and ignores the rule's frame
        // setting. For other faults a rule without a frame matches every kind.
        if (rule.fault == Fault::NeverAnswerEnd ? !ending : (rule.frame && *rule.frame != kind)) continue;
        // APRS and record frames carry their first letter as the address, so from=0x4D,to=0x4D
        // limits a rule to 'M' requests. Frames without an address count as 0.
        if (address < rule.firstAddress || address > rule.lastAddress) continue;
        ++active.seen;
        if (rule.occurrence != 0 && active.seen != rule.occurrence) continue;
        // A number is drawn even when an earlier rule has already hit, but only for rules below
        // certainty that passed the tests above. Changing the order of these tests changes the
        // random sequence a seed produces.
        if (rule.probability < 1.0 && std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= rule.probability) continue;
        if (hit == nullptr) hit = &rule;
    }
    return hit;
}

// Takes one complete frame and the time its last byte arrived. Drop and Misread act before the
// radio has processed the frame; the other faults touch only the reply, so a write answered with
// 0x15 is stored all the same.
void SimulatedRadio::HandleFrame(std::span<const Byte> frame, SimTime end, std::vector<TimedByte>& out) {
    FrameKind kind = options_.bootLoader ? BootFrameKindOf(frame[0]) : FrameKindOf(frame[0]);
    // The record and playback modes use letters that also occur elsewhere, so the mode decides the
    // kind. "END" and "PROGRAM" keep their own kinds, since they are the ways out of these modes.
    if (!options_.bootLoader && (recordMode_ || playbackMode_ || (frame[0] == 'k' && frame[1] == 'i')) &&
        frame[0] != 'E' && frame[0] != 'P') {
        kind = FrameKind::Record;
    }
    const bool blockFrame = kind == FrameKind::Read || kind == FrameKind::Write;
    const std::uint32_t address = blockFrame                   ? FrameAddress(frame)
                                  : kind == FrameKind::Page    ? PageAddress(frame)
                                  : kind == FrameKind::Aprs || kind == FrameKind::Record ? frame[0]
                                                                                         : 0;
    // Keeps the frame as it arrived, even when it is dropped, misread or left unanswered.
    TranscriptEntry entry{kind, address, {frame.begin(), frame.end()}, std::nullopt};
    SimTime start = end + options_.answerDelay;
    // The copy of the reply before goes out as this frame came in, ahead of its own reply.
    if (!copyForNextFrame_.empty()) {
        Emit(copyForNextFrame_, start, out);
        copyForNextFrame_.clear();
    }

    // A frame the radio would not answer (outside programming mode, malformed) meets no fault.
    const bool answerable = programming_ || kind == FrameKind::Program || kind == FrameKind::Update ||
                            (kind == FrameKind::Aprs && (aprsMode_ || frame[0] == 'k')) ||
                            (kind == FrameKind::Record && (recordMode_ || playbackMode_)) ||
                            (kind == FrameKind::End && playbackMode_);
    // Frames that skip PickFault do not raise a rule's match count, so nth counts only frames the
    // radio could answer.
    const FaultRule* rule = answerable ? PickFault(kind, address) : nullptr;
    if (rule != nullptr) entry.fault = rule->fault;
    transcript_.push_back(std::move(entry));
    // Leaves before Answer, so the command has no effect: a dropped "PROGRAM" does not switch
    // programming mode on.
    if (rule != nullptr && rule->fault == Fault::Drop) return;
    std::vector<Byte> misread;
    if (rule != nullptr && rule->fault == Fault::Misread && kind == FrameKind::Aprs && frame[0] == 'M') {
        misread.assign(frame.begin(), frame.end());
        // Byte 8 is the low byte of the offset. A mask of 0x20 turns a request for offset 0 into
        // one for 32, while a result that is not a multiple of 32 gets no reply.
        misread[8] ^= rule->misreadMask;
    }
    std::vector<Byte> reply = Answer(kind, misread.empty() ? frame : std::span<const Byte>(misread));
    if (reply.empty()) return;
    if (rule == nullptr) {
        Emit(reply, start, out);
        return;
    }

    // Block replies are told apart by their length alone; the checksum fault leaves shorter
    // answers such as a single kAck as they are.
    const bool readReply = reply.size() == kBlockFrameLength;
    // The size must not be zero, because size - 1 would wrap. The early return on an empty reply
    // and the loop test in RemoveBytes see to that.
    const auto randomIndex = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random_); };
    const auto stray = [&] {
        std::vector<Byte> bytes(rule->count);
        for (Byte& b : bytes) b = rule->fill.value_or(static_cast<Byte>(random_()));
        return bytes;
    };
    switch (rule->fault) {
        case Fault::Drop:  // handled above
        // Answer has already run, so the radio has left the mode although nothing is sent.
        case Fault::NeverAnswerEnd: return;
        case Fault::Delay:
            // With a spacing set, the delayed reply also trickles out at that pace instead of the
            // normal one.
            if (rule->spacing > SimTime::zero()) {
                Emit(reply, start + rule->delay, out, rule->spacing);
                return;
            }
            start += rule->delay;
            break;
        case Fault::Split: {
            // A split point past the end puts the whole reply in the first part. The delay runs
            // from start, not from the end of the first part, so a gap appears only when it is
            // longer than the first part takes to send.
            const std::size_t first = std::min(rule->splitAt, reply.size());
            Emit(std::span<const Byte>(reply).first(first), start, out);
            Emit(std::span<const Byte>(reply).subspan(first), start + rule->delay, out);
            return;
        }
        // XOR with a value other than zero ensures that the chosen byte really changes.
        case Fault::CorruptByte: reply[randomIndex(reply.size())] ^= 0x5A; break;
        case Fault::CorruptChecksum:
            if (readReply) reply[22] ^= 0x01;
            break;
        case Fault::CorruptAddress:
            if (readReply) reply[4] ^= 0x10;
            // 'V' and 'M' replies echo the entry asked in bytes 1 to 4.
            if ((kind == FrameKind::Aprs || kind == FrameKind::Record) && reply.size() > 4 &&
                (reply[0] == 'V' || reply[0] == 'M')) {
                // Flips the lowest bit, so a reply for entry 4 names entry 5 and the other way
                // round.
                reply[4] ^= 0x01;
            }
            break;
        case Fault::AddBytes:
            for (std::size_t i = 0; i < rule->count; ++i) {
                // The upper bound is the size itself, so a byte can also land after the last one.
                // The range grows with each insertion.
                const std::size_t at = std::uniform_int_distribution<std::size_t>(0, reply.size())(random_);
                reply.insert(reply.begin() + static_cast<std::ptrdiff_t>(at), static_cast<Byte>(random_()));
            }
            break;
        case Fault::RemoveBytes:
            // Stops once nothing is left; the radio then sends no reply bytes.
            for (std::size_t i = 0; i < rule->count && !reply.empty(); ++i) {
                reply.erase(reply.begin() + static_cast<std::ptrdiff_t>(randomIndex(reply.size())));
            }
            break;
        case Fault::Answer15: reply = {0x15}; break;
        case Fault::Answer0A: reply = {0x0A}; break;
        case Fault::Answer0B: reply = {0x0B}; break;
        // Sends the first copy; the second comes from the common Emit at the end.
        case Fault::Twice: Emit(reply, start, out); break;
        // The reply itself still goes out below. The stored copy follows when the next frame
        // arrives, even if that frame is dropped.
        case Fault::TwiceAfterNext: copyForNextFrame_ = reply; break;
        case Fault::Misread: break;  // answered above as the piece read
        case Fault::BrokenOff:
            // Sends the first count bytes and then, through the common Emit, the whole reply:
            // count 3 on a 16-byte reply gives 19 bytes.
            Emit(std::span<const Byte>(reply).first(std::min(rule->count, reply.size())), start, out);
            break;
        case Fault::StrayBefore:
        case Fault::StrayAfter: {
            const std::vector<Byte> bytes = stray();
            reply.insert(rule->fault == Fault::StrayBefore ? reply.begin() : reply.end(), bytes.begin(), bytes.end());
            break;
        }
    }
    Emit(reply, start, out);
}

// Each line is an address, a colon and hex bytes, with '#' starting a comment. "0x0F: AA BB" sets
// the last byte of block 0 and the first of block 0x10. Reading stops at the first bad line with
// false, and the bytes set before it stay in the radio.
bool LoadMemoryText(std::string_view text, SimulatedRadio& radio, std::string* error) {
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so that messages give the true
        // position in the text.
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        const auto fail = [&](const std::string& reason) {
            if (error != nullptr) *error = Join({"line ", std::to_string(lineNumber), ": ", reason});
            return false;
        };
        const std::size_t colon = line.find(':');
        std::uint32_t address = 0;
        // The address follows ParseNumber, so it is decimal unless written with 0x, whereas the
        // bytes after the colon are always hex.
        if (colon == std::string_view::npos || !ParseNumber(line.substr(0, colon), address)) {
            return fail("expected \"ADDRESS: hex bytes\"");
        }
        std::string_view bytes = line.substr(colon + 1);
        std::uint64_t at = address;
        // Trims on every pass, because the rest still begins with the blank that ended the last
        // item. An address without bytes is accepted and sets nothing.
        while (!(bytes = Trim(bytes)).empty()) {
            const std::size_t blank = bytes.find_first_of(" \t");
            const std::string_view item = bytes.substr(0, blank);
            bytes = blank == std::string_view::npos ? std::string_view{} : bytes.substr(blank);
            unsigned value = 0;
            const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value, 16);
            // One or two hex digits without a prefix: "7" and "07" pass, "007" and "0x7" do not.
            if (ec != std::errc() || end != item.data() + item.size() || item.size() > 2) {
                return fail(Join({"\"", item, "\" is not a hex byte"}));
            }
            // Checked for each byte, as a line can start inside the memory and run past its end.
            if (at >= kRadioMemoryBytes) return fail("address beyond the radio's memory");
            // Read, changed and stored for each byte, so neighbours set by other lines survive and
            // a line may cross block borders.
            Block block = radio.ReadBlock(static_cast<std::uint32_t>(at));
            block[at & 0xF] = static_cast<Byte>(value);
            radio.SetBlock(static_cast<std::uint32_t>(at), block);
            ++at;
        }
    }
    return true;
}

}  // namespace k230r::radiosim
