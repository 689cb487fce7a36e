// An APRS download over the simulated radio in virtual time: the radio's two lists, the tables
// the download fills, and what the radio received.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/aprs_download.h"
#include "link_fixture.h"

namespace k230r {

inline std::array<Byte, 256> DataOf(Byte salt) {
    std::array<Byte, 256> d{};
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<Byte>(0x21 + (i * 7 + salt) % 90);
    return d;
}

// Two first-list reports (a position and a message) and one digital report.
inline radiosim::AprsLists Fixture() {
    radiosim::AprsLists l;
    l.info1 = {radiosim::AprsInfoRow("N0CAL", 0), radiosim::AprsInfoRow("AB1CD", 2)};
    l.data1 = {DataOf(1), DataOf(2)};
    std::array<Byte, 32> ex{};
    ex[2] = 0x12;
    ex[3] = 0x05;
    l.info2 = {ex};
    l.data2 = {DataOf(3)};
    return l;
}

// `first` position reports in the first list and `second` digital ones in the second, each with
// data of its own.
inline radiosim::AprsLists ListsOf(int first, int second) {
    radiosim::AprsLists l;
    for (int i = 0; i < first; ++i) {
        l.info1.push_back(radiosim::AprsInfoRow("N0CAL", 2));
        l.data1.push_back(DataOf(static_cast<Byte>(i)));
    }
    for (int i = 0; i < second; ++i) {
        l.info2.push_back({});
        l.data2.push_back(DataOf(static_cast<Byte>(100 + i)));
    }
    return l;
}

// The frames of a download that goes well: "kaprs", both counts with their index rows, the eight
// pieces of every entry, "END" (as AprsWorld::Frames names them).
inline std::vector<std::string> FramesOfADownload(int first, int second) {
    std::vector<std::string> f = {"k", "X0"};
    for (int i = 0; i < first; ++i) f.push_back("V0 " + std::to_string(i));
    f.push_back("X1");
    for (int i = 0; i < second; ++i) f.push_back("V1 " + std::to_string(i));
    for (const auto& [list, count] : {std::pair{0, first}, std::pair{1, second}}) {
        for (int i = 0; i < count; ++i) {
            for (int offset = 0; offset <= 224; offset += 32) {
                f.push_back("M" + std::to_string(list) + " " + std::to_string(i) + " " + std::to_string(offset));
            }
        }
    }
    f.push_back("E");
    return f;
}

// What radios write into the header of a piece's answer: the request, or bytes that repeat it in
// part or not at all, some of them equal to one request or to the first piece of every entry.
struct HeaderForm {
    const char* name;
    radiosim::AprsHeaderForm form;
    std::optional<Byte> fill;
    std::array<bool, 2> names;  // the header names every piece asked, in the first list and the second
};
inline const HeaderForm kHeaderForms[] = {
    {"the request", radiosim::AprsHeaderForm::Request, std::nullopt, {true, true}},
    {"zeros", radiosim::AprsHeaderForm::Request, Byte{0x00}, {false, false}},
    {"zeros, 0x20 last", radiosim::AprsHeaderForm::ZerosThen20, std::nullopt, {false, false}},
    {"the entry, a zero offset", radiosim::AprsHeaderForm::EntryZeroOffset, std::nullopt, {false, false}},
    {"the offset least significant byte first", radiosim::AprsHeaderForm::OffsetLsbFirst, std::nullopt, {false, false}},
    {"the offset as a piece number", radiosim::AprsHeaderForm::OffsetAsPiece, std::nullopt, {false, false}},
    {"entry and offset, 0x00 last", radiosim::AprsHeaderForm::LastByteZero, std::nullopt, {true, true}},
    {"the first list's request, the second's zeros", radiosim::AprsHeaderForm::SecondListZeros, std::nullopt, {true, false}},
};

inline radiosim::RadioOptions WithHeader(const HeaderForm& form, bool echo, radiosim::RadioOptions options = {}) {
    options.echo = echo;
    options.aprsHeaderForm = form.form;
    options.aprsPieceHeader = form.fill;
    return options;
}

struct AprsWorld {
    explicit AprsWorld(radiosim::RadioOptions options = {}, radiosim::AprsLists lists = Fixture(), SerialPort* port = nullptr)
        // The port's handle is not mirrored into a settings file: a download writes no setting.
        : world(std::move(options), port, {}, false), served(std::move(lists)) {
        world.link.ToolComPort = "/dev/ttyUSB0";
        world.link.NoEchoLink = !world.radio.Options().echo;
        world.radio.SetAprsLists(served);
        previous.AprsShowCount = 1;  // what the window showed before
    }
    bool Download() {
        AprsDownload d(world.link, codec, *list, *listEx, [&](AprsShowTables&& t) {
            previous = std::move(t);
            ++handedOver;
        });
        if (!d.Open()) return false;
        d.Run();
        rows = d.Rows;
        return true;
    }
    bool Succeeded() const {
        const auto texts = world.notifier.texts();
        return std::find(texts.begin(), texts.end(), AprsDownload::kSuccessText) != texts.end();
    }
    // The index rows and every data byte the download took are the radio's, byte for byte; the
    // first difference when not.
    std::string DifferenceFromRadio() const {
        const auto lists = {std::pair{&rows.ListInfoRows, &served.info1}, std::pair{&rows.ListInfoRowsEx, &served.info2}};
        int listNumber = 0;
        for (const auto& [taken, held] : lists) {
            ++listNumber;
            if (taken->size() != held->size()) return "list " + std::to_string(listNumber) + ": row count";
            for (std::size_t i = 0; i < held->size(); ++i) {
                if ((*taken)[i].Info != (*held)[i]) return "list " + std::to_string(listNumber) + ": row " + std::to_string(i);
            }
        }
        for (std::size_t i = 0; i < served.data1.size(); ++i) {
            if (std::memcmp((*list)[i].Data.data(), served.data1[i].data(), 256) != 0) return "list 1: data " + std::to_string(i);
        }
        for (std::size_t i = 0; i < served.data2.size(); ++i) {
            if (std::memcmp((*listEx)[i].Data.data(), served.data2[i].data(), 256) != 0) return "list 2: data " + std::to_string(i);
        }
        return {};
    }
    // The APRS frames the radio received, as "k", "X0", "X1", "V0 1", "V1 0", "M0 1 32", "E".
    std::vector<std::string> Frames() const {
        std::vector<std::string> out;
        for (const auto& e : world.radio.Transcript()) {
            const auto& b = e.bytes;
            const auto be = [&](std::size_t from, std::size_t n) {
                std::uint32_t v = 0;
                for (std::size_t i = 0; i < n; ++i) v = v << 8 | b[from + i];
                return std::to_string(v);
            };
            if (e.kind == radiosim::FrameKind::End) out.push_back("E");
            if (e.kind != radiosim::FrameKind::Aprs) continue;
            const bool second = b.size() > 1 && b[1] == 0x80;
            const std::string list = second ? "1" : "0";
            switch (b[0]) {
                case 'k': out.push_back("k"); break;
                case 'X': out.push_back("X" + list); break;
                case 'V': out.push_back("V" + list + " " + (second ? be(2, 3) : be(1, 4))); break;
                case 'M': out.push_back("M" + list + " " + (second ? be(2, 3) : be(1, 4)) + " " + be(5, 4)); break;
            }
        }
        return out;
    }
    std::size_t Count(char letter) const {
        std::size_t n = 0;
        for (const auto& f : Frames()) n += f[0] == letter ? 1 : 0;
        return n;
    }

    LinkWorld world;
    RadioTextCodec codec{[] {
        LocaleInputs in;
        in.SysLcidHex = "409";
        return in;
    }()};
    std::unique_ptr<AprsInfoTable> list = std::make_unique<AprsInfoTable>();
    std::unique_ptr<AprsInfoExTable> listEx = std::make_unique<AprsInfoExTable>();
    radiosim::AprsLists served;
    AprsShowTables previous;
    int handedOver = 0;
    AprsListRows rows;
};

}  // namespace k230r
