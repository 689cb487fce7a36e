// K230AXV2 data files for tests and benchmarks: a data set of this program's records as a
// K230AXV2 body of any tag (the first versions of the values that came later in those files are
// stated here, apart from the importer's), and contact streams spliced in with numbers this
// program's own tables cannot hold.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/body_writer.h"
#include "files/contact_pack.h"

namespace k230r::testing {

// Keyed values in GateKey order: the own files' first versions, then the K230AXV2's.
inline BodyGates K230AXV2FileGates() {
    return BodyGates{{
        0,           // every other value
        1295,        // 5-tone: the byte after the check bits
        1289,        // channel tail bytes, one by one
        1291,
        1292,
        1293,
        1294,
        1299,        // the last two channel bytes
        1292,        // zone hide bytes
        1287,        // four-byte contact stream length
        1297,        // alert tones 4 and 5
        1288,        // the nine APRS receive kinds
        1289,        // the APRS byte after them
        1291,        // the altitude unit
        1294,        // the eight analog APRS frequencies
        1289,        // four extended bytes
        1292,        // the extended byte after them
        1 << 30,     // never: the talker alias follows the byte of V1298
        1292,        // GPS zones
        1295,        // 32 GPS zones
        1299,        // ARC4 keys
    }};
}

inline DataSetPtr EmptyK230AXV2() {
    auto d = k230r::NewDataSet();
    SetFixedText(d->RadioSettings.Model, u"K230AXV2");
    SetFixedText(d->RadioSettings.Version, u"V101");
    return d;
}

inline std::vector<Byte> K230AXV2Body(const DataSet& d, int version, const CodePageConverter& ansi) {
    const BodyGates gates = K230AXV2FileGates();
    auto written = WriteFileBody(d, version, BodyWriteContext{ansi, "Soft_German", nullptr, &gates});
    if (!written.ok()) throw std::runtime_error("the body cannot hold " + DescribeBodyPlace(*written.refused));
    return std::move(written.body);
}

// A body whose contact database holds these packed records (any number up to 2^20 - 1) and these
// friend indexes, the rest of it as `d` writes it (its own database is not written).
inline std::vector<Byte> K230AXV2BodyWithContacts(const DataSet& d, int version, const CodePageConverter& ansi,
                                                  const std::vector<ContactData>& records,
                                                  const std::vector<long>& friends = {}) {
    auto without = k230r::NewDataSet(d);
    for (auto& c : without->DigitalContactList) c = ContactData{};
    const auto base = K230AXV2Body(*without, version, ansi);
    auto probe = k230r::NewDataSet(*without);
    probe->DigitalContactList[0].Valid = 1;
    const auto probed = K230AXV2Body(*probe, version, ansi);
    std::size_t at = 0;
    while (base[at] == probed[at]) ++at;
    const int lengthBytes = version >= 1287 ? 4 : 3;
    std::vector<Byte> stream;
    for (const auto& c : records) SetContacts_Compression(stream, c, c.ID);
    stream.push_back(0);
    std::vector<Byte> body(base.begin(), base.begin() + static_cast<long>(at));
    const auto put = [&body](long long value, int n) {
        for (int i = 0; i < n; ++i) body.push_back(static_cast<Byte>((value >> (8 * i)) & 0xFF));
    };
    put(static_cast<long long>(stream.size()), lengthBytes);
    body.insert(body.end(), stream.begin(), stream.end());
    // The base holds an empty stream (its spare byte) and no friends (a count of 0).
    std::size_t rest = at + static_cast<std::size_t>(lengthBytes) + 1;
    if (version >= 1236) {
        put(static_cast<long long>(friends.size()), 2);
        for (long f : friends) put(f, 3);
        rest += 2;
    }
    body.insert(body.end(), base.begin() + static_cast<long>(rest), base.end());
    return body;
}

// A contact numbered `number`.
inline ContactData NumberedContact(Long number) {
    ContactData c;
    c.ID = number;
    c.Valid = 1;
    c.Code = number % 16777216;
    SetFixedText(c.Name, u"N" + Utf8ToUtf16(std::to_string(number)));
    return c;
}

}  // namespace k230r::testing
