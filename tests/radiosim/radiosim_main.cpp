// radiosim: a simulated K230R on a pseudo-terminal, to try the program without a radio.
// It prints the device to open, serves until interrupted, then writes what it saw. Unless told
// otherwise it holds a small demo configuration, so that a first Read shows filled lists.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/platform/profile_ini.h"
#include "core/text/pub_fun.h"
#include "radiosim/demo_radio.h"
#include "radiosim/pty.h"
#include "radiosim/simulated_radio.h"

namespace {

// The handler does nothing but set this flag, because little else may be done inside a signal
// handler; the waiting loop in main polls it every 100 ms and does the shutdown and the transcript
// in ordinary code. The volatile makes the loop read it anew each time round.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

constexpr const char* kUsage = R"(usage: radiosim [options]
  --model TEXT        model text of the identify reply (default K230R)
  --band N            band code (default 0)
  --version TEXT      version text (default V101)
  --password TEXT     programming password, up to 4 characters (default none)
  --echo              echo every byte the program sends, as a half-duplex cable does
  --aprs-header N     fill the 8 header bytes of every APRS data piece's reply with the byte N
                      (0 to 255) instead of the entry and offset asked
  --boot-loader       wait for firmware (Tools > Firmware update) instead of programming
  --baud N            take as long as N baud would for every byte (default: no wire timing)
  --memory FILE       memory contents: lines "ADDRESS: hex bytes", '#' comments, over an erased
                      memory (default: a demo configuration of two zones, twelve channels, talk
                      groups and contacts, as the program itself would write it)
  --blank             an erased memory, as a radio never written (a Read of it fails: every
                      radio ID reads as used)
  --fault RULE        inject a fault, e.g. "drop,frame=R,p=0.05" or "delay,frame=W,nth=3,delay_us=500000"
                      faults: drop delay split corrupt_byte corrupt_checksum corrupt_address add_bytes
                      remove_bytes answer_15 answer_0a answer_0b never_answer_end, and of the
                      APRS download twice twice_after_next misread (mask=N: the bits of the
                      offset read wrong) stray_before stray_after (count=N, byte=N) broken_off
                      (the answer broken off after count=N bytes and sent again whole)
  --recordings N      voice recordings the radio lists (default 0): one every 7 minutes from
                      2024-03-05 09:00, kinds and call types in turn
  --record-state N    0: the radio plays its recordings itself (default); 1: it keeps them as
                      MP3 files on a drive (and sends the text naming its probe files)
  --seed N            seed of the fault probabilities (default 1)
  --transcript FILE   write the frames received (and the blocks written) there at the end
  --setup FILE        write the device as the program's serial port ("comPort") into FILE, the
                      program's mysetup.ini (~/.config/k230r-cps/mysetup.ini)
)";

// Base 0 lets strtoll take 0x10 as 16 and 010 as 8. Empty text fails because end stays at text,
// and "12x" fails because end stops at the x. The value is written even when the answer is false,
// so callers use it only after true.
bool NumberArg(const char* text, long long low, long long high, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 0);
    return end != text && *end == '\0' && value >= low && value <= high;
}

}  // namespace

// Exits with 2 for a bad command line, with 1 when something fails while loading or serving, and
// with 0 otherwise. The radio is built outside the try block because PtyRadio holds only a
// reference to it and the transcript is read from it after serving has ended.
int main(int argc, char** argv) {
    using namespace k230r;
    using namespace k230r::radiosim;
    RadioOptions options;
    std::vector<FaultRule> rules;
    std::string memoryFile;
    std::string transcriptFile;
    std::string setupFile;
    bool blank = false;
    long long recordings = 0;
    RecordSide records;
    // The order of the tests matters: options without a value come first, then the hasValue check,
    // so every branch after that may read argv[i + 1]. A new option without a value belongs above
    // that check, or it is refused as the last argument.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (arg == "--echo") {
            options.echo = true;
        } else if (arg == "--boot-loader") {
            options.bootLoader = true;
        } else if (arg == "--blank") {
            blank = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (!hasValue) {
            std::cerr << "radiosim: " << arg << " needs a value\n" << kUsage;
            return 2;
        } else if (arg == "--model") {
            options.model = argv[++i];
        } else if (arg == "--version") {
            options.version = argv[++i];
        } else if (arg == "--password") {
            // From here on the numeric options check their value in the condition itself. A value
            // out of range, such as --band 300, matches no branch and ends in the last else, which
            // names the option as a bad argument. The index moves past the value only once it was
            // accepted.
            options.password = argv[++i];
        } else if (arg == "--band" && NumberArg(argv[i + 1], 0, 255, number)) {
            options.bandCode = static_cast<Byte>(number);
            ++i;
        } else if (arg == "--aprs-header" && NumberArg(argv[i + 1], 0, 255, number)) {
            options.aprsPieceHeader = static_cast<Byte>(number);
            ++i;
        } else if (arg == "--baud" && NumberArg(argv[i + 1], 1, 4000000, number)) {
            options.wireBaud = static_cast<Long>(number);
            ++i;
        } else if (arg == "--recordings" && NumberArg(argv[i + 1], 0, 20000, number)) {
            recordings = number;
            ++i;
        } else if (arg == "--record-state" && NumberArg(argv[i + 1], 0, 1, number)) {
            records.state = static_cast<Byte>(number);
            ++i;
        } else if (arg == "--seed" && NumberArg(argv[i + 1], 0, LLONG_MAX, number)) {
            options.seed = static_cast<std::uint64_t>(number);
            ++i;
        } else if (arg == "--memory") {
            memoryFile = argv[++i];
        } else if (arg == "--setup") {
            setupFile = argv[++i];
        } else if (arg == "--transcript") {
            transcriptFile = argv[++i];
        } else if (arg == "--fault") {
            std::string error;
            // Rules are only collected here, since the radio they go to is built after all options
            // are known. A rule that does not parse ends the program before any device exists.
            const auto rule = ParseFaultRule(argv[++i], &error);
            if (!rule) {
                std::cerr << "radiosim: --fault: " << error << "\n";
                return 2;
            }
            rules.push_back(*rule);
        } else {
            std::cerr << "radiosim: bad argument " << arg << "\n" << kUsage;
            return 2;
        }
    }

    SimulatedRadio radio(options);
    for (const FaultRule& rule : rules) radio.AddFault(rule);
    // These are 16 characters without a terminating zero; the copy counts on records.text having
    // room for all of them.
    const std::string probe = "K230RRECORDS0001";
    std::copy(probe.begin(), probe.end(), records.text.begin());
    for (long long n = 0; n < recordings; ++n) {
        std::array<Byte, 32> row{};
        // Minutes since midnight of 5 March, starting at 540 for 09:00. Row 129 gives 540 + 903 =
        // 1443, which is one whole day and 3 minutes: 6 March, 00:03.
        const long long minutes = 9 * 60 + 7 * n;
        const int day = 5 + static_cast<int>(minutes / (24 * 60));
        const Byte kind = static_cast<Byte>(n % 5);
        // The shared fields lie from base to base + 7, so at 4 to 11 or at 12 to 19, and the
        // fields of each layout follow directly at 12 or 20. Bytes not set here stay zero.
        const int base = records.state == 1 ? 4 : 12;  // where the duration starts in each layout
        // The row number goes low byte first: row 300 is 0x2C, 0x01.
        row[0] = static_cast<Byte>(n);
        row[1] = static_cast<Byte>(n >> 8);
        // Durations run from 5 to 54 and then start again, so they always fit in this one byte.
        row[base] = static_cast<Byte>(5 + n % 50);
        row[base + 2] = 0xE8;  // 2024
        row[base + 3] = 0x07;
        row[base + 4] = 3;
        // The month is fixed at 3, so the day must stop at 31. That takes effect from row 5478 on
        // (38886 minutes, 27 whole days, day 32); later rows all carry 31 March while their time
        // of day goes on.
        row[base + 5] = static_cast<Byte>(std::min(day, 31));
        row[base + 6] = static_cast<Byte>(minutes / 60 % 24);
        row[base + 7] = static_cast<Byte>(minutes % 60);
        if (records.state == 1) {
            // The kind repeats every 5 rows and the byte after it every 2, so any ten rows in
            // sequence show each pairing of the two once.
            row[12] = static_cast<Byte>(n % 60);
            row[13] = kind;
            row[14] = static_cast<Byte>(n % 2);
            row[18] = static_cast<Byte>(0x10 + n % 9);
        } else {
            row[20] = kind;
            row[21] = static_cast<Byte>(n % 2);
            row[27] = static_cast<Byte>(0x10 + n % 9);
        }
        records.rows.push_back(row);
    }
    // Done even without recordings, so that the state and the probe text reach the radio in any
    // case.
    radio.SetRecords(records);
    // Checked only after the whole command line was read, because the two options may come in
    // either order.
    if (blank && !memoryFile.empty()) {
        std::cerr << "radiosim: --blank and --memory exclude each other\n";
        return 2;
    }
    // There are three cases: neither option loads the demo, --memory loads the file, and --blank
    // takes neither branch, which leaves the memory as the radio was built.
    if (memoryFile.empty() && !blank) {
        std::string error;
        if (!LoadDemoRadio(radio, &error)) {
            std::cerr << "radiosim: the demo configuration: " << error << "\n";
            return 1;
        }
    } else if (!memoryFile.empty()) {
        std::ifstream in(memoryFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        // When the file did not open, the loader is not called and error stays empty, which is how
        // the message below tells an unreadable file from one whose text was refused.
        if (!in || !LoadMemoryText(text.str(), radio, &error)) {
            std::cerr << "radiosim: " << memoryFile << ": " << (error.empty() ? "cannot be read" : error) << "\n";
            return 1;
        }
    }

    // Installed before serving starts, so that an interrupt from then on leaves through the loop
    // below and the transcript still gets written.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try {
        // The constructor throws when the system has no pseudo-terminal to give; the catch below
        // turns that into a message and exit code 1.
        PtyRadio served(radio);
        const char* holding = blank ? "an erased memory" : memoryFile.empty() ? "the demo configuration" : memoryFile.c_str();
        // The flush of endl matters when the output goes to a pipe: a script can read the device
        // path while the program keeps running.
        std::cout << "radiosim: serving " << options.model << " (" << holding << ") on " << served.DevicePath() << std::endl;
        if (!setupFile.empty()) {
            std::error_code ec;
            // The error code is dropped on purpose: a bare file name has no parent directory to
            // create, and a directory that really could not be made shows in the write that
            // follows.
            std::filesystem::create_directories(std::filesystem::path(setupFile).parent_path(), ec);
            if (!WriteProfileString(setupFile, "language", "comPort", served.DevicePath())) {
                std::cerr << "radiosim: " << setupFile << " cannot be written\n";
                return 1;
            }
            std::cout << "radiosim: " << setupFile << " names it as the serial port" << std::endl;
        }
        while (!stopRequested) ::usleep(100000);
        // The transcript below is read straight from the radio, without the lock that Inspect
        // takes, so serving has to end first.
        served.Stop();
    } catch (const std::exception& e) {
        std::cerr << "radiosim: " << e.what() << "\n";
        return 1;
    }

    if (!transcriptFile.empty()) {
        std::ofstream out(transcriptFile);
        for (const TranscriptEntry& entry : radio.Transcript()) {
            out << FrameKindName(entry.kind);
            // Only these three kinds of frame are listed with their address; the others get their
            // name alone.
            if (entry.kind == FrameKind::Read || entry.kind == FrameKind::Write || entry.kind == FrameKind::Page) out << " " << FormatHexLong(static_cast<Long>(entry.address), 8);
            if (entry.fault) out << " fault=" << FaultName(*entry.fault);
            out << "\n";
        }
        out << "written blocks: " << radio.WrittenBlocks().size() << "\n";
        for (const std::uint32_t address : radio.WrittenBlocks()) out << FormatHexLong(static_cast<Long>(address), 8) << "\n";
    }
    return 0;
}
