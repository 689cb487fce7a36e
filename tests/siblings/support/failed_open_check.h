// A failed open of another model's data file changes nothing: not the working data, their
// baseline, the band or the data-changed answer, even when an earlier open left its data in the
// staging set the opens share; and the next open of the good file gives what it gave before.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "files/data_changed.h"
#include "siblings/support/k215ax_world.h"

namespace k230r::testing {

// `body`, a good body of a file of `version` whose channel 5 is "Repeater" and whose contact 3 is
// used (when the model's files bring their contact database), is opened, then bodies damaged in
// several ways and one under a tag the model does not read.
inline void ExpectFailedOpensChangeNothing(K215AXWorld& w, const std::vector<Byte>& body, int version,
                                           bool bringsContacts = true) {
    ASSERT_TRUE(w.Open(w.Write(body, version), true));
    ASSERT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[4].Name), "Repeater");
    EXPECT_EQ(w.cfg.work.DigitalContactList[2].Valid, bringsContacts ? 1 : 0);
    const auto opened = k230r::NewDataSet(w.cfg.work);
    // An unsaved edit, so that the data and their baseline differ.
    SetFixedText(w.cfg.work.ChannelList[4].Name, "Unsaved");
    NoteEntryEdited(w.cfg.work, ListChannels, 4);
    const auto work = k230r::NewDataSet(w.cfg.work);
    const auto file = k230r::NewDataSet(w.cfg.file);
    const Integer band = w.cfg.BandCode;
    ASSERT_TRUE(IsCurDataChanged(w.cfg));

    std::vector<Byte> longer = body;
    longer.push_back(0);
    const std::vector<std::pair<const char*, std::vector<Byte>>> bad = {
        {"a byte short", {body.begin(), body.end() - 1}},
        {"a byte long", longer},
        {"cut in half", {body.begin(), body.begin() + static_cast<std::ptrdiff_t>(body.size() / 2)}},
        {"a tag the model does not read", body},
    };
    for (const auto& [what, bytes] : bad) {
        SCOPED_TRACE(what);
        w.notifier.clear();
        EXPECT_FALSE(w.Open(w.Write(bytes, bytes.size() == body.size() && bytes == body ? 1000 : version)));
        EXPECT_EQ(w.notifier.texts().size(), 1u);
        EXPECT_TRUE(w.cfg.work == *work);
        EXPECT_TRUE(w.cfg.file == *file);
        EXPECT_EQ(w.cfg.BandCode, band);
        EXPECT_TRUE(IsCurDataChanged(w.cfg));
    }

    // From the same data the good file gives what it gave the first time.
    w.cfg.work = *opened;
    w.cfg.file = *opened;
    NoteAllListsEdited(w.cfg.work);
    ASSERT_TRUE(w.Open(w.Write(body, version), true));
    EXPECT_TRUE(w.cfg.work == *opened);
}

}  // namespace k230r::testing
