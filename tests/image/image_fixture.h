// What the image codec tests share: an image, a data set and the context the codecs report
// through, with helpers to poke and read image bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "image/radio_image.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"

namespace k230r::testing {

// The tables the codecs here read and write, back to their value-initialised state in place.
inline void ResetImageTables(DataSet& d) {
    auto clear = [](auto& table) { table.fill({}); };
    clear(d.ChannelList);
    clear(d.RadioIDList);
    clear(d.ZoneList);
    clear(d.AddressBookList);
    clear(d.PrefabSmsList);
    clear(d.FMChannelList);
    clear(d.AesKeyList);
    clear(d.Arc4KeyList);
    clear(d.EncryptionCodeList);
    clear(d.GpsZoneList);
    clear(d.AutoRepeaterOffsetList);
    clear(d.ScanLists);
    clear(d.RxGroupLists);
    clear(d.TwoToneDecodeList);
    clear(d.RoamingChannelList);
    clear(d.RoamingZoneList);
    clear(d.AlertToneList);
    d.RadioSettings = RadioSettingsData{};
    d.GpsTemplateText = {};
    d.AprsSettings = AprsSettingsData{};
    d.OptionalSettingsEx = OptionalSettingsExData{};
    d.TalkerAliasSettings = TalkerAliasSettingsData{};
    NoteAllListsEdited(d);
}

// A run of image bytes.
struct ImageArea {
    std::uint32_t address;
    std::uint32_t count;
};

// One field set to a distinctive value and the bytes it must give at its address.
struct FieldCase {
    const char* field;
    std::function<void(DataSet&)> set;
    std::uint32_t address;
    std::vector<Byte> bytes;
};

using EncodeAll = std::function<void(RadioImage&, const ImageContext&, DataSet&)>;

class ImageTest : public ::testing::Test {
protected:
    ScriptedNotifier notifier;
    RadioTextCodec text{LocaleInputs{"409", 10, ""}};
    LanguageTexts ui{ShippedTexts(), LanguageChoice{}, ChangeCheck::StatEachCall};
    ImageContext ctx{notifier, text, ui};
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    // Data sets are tens of megabytes: the tests share two and reset their tables.
    DataSet* data = Shared(0);
    // A second data set to read back into, reset.
    DataSet* Fresh() { return Shared(1); }

private:
    static DataSet* Shared(int which) {
        static DataSetPtr sets[2] = {k230r::NewDataSet(), k230r::NewDataSet()};
        ResetImageTables(*sets[which]);
        return sets[which].get();
    }

protected:

    Byte At(std::uint32_t address) const { return image->Image.ReadByte(address); }
    std::vector<Byte> Bytes(std::uint32_t address, std::size_t count) const {
        std::vector<Byte> bytes(count);
        image->Image.Read(address, bytes);
        return bytes;
    }
    void Poke(std::uint32_t address, std::initializer_list<Byte> bytes) {
        image->Image.Write(address, std::vector<Byte>(bytes));
    }
    std::vector<std::string> Messages() const { return notifier.texts(); }

    // Each case, encoded from otherwise empty tables (or the base given), gives its bytes at its
    // address and leaves every other byte of the areas as those tables give it.
    void ExpectEachFieldAtItsAddress(const EncodeAll& encode, const std::vector<ImageArea>& areas,
                                     const std::vector<FieldCase>& cases,
                                     const std::function<void(DataSet&)>& base = [](DataSet&) {}) {
        ResetImageTables(*data);
        base(*data);
        image->ClearCommImage();
        encode(*image, ctx, *data);
        std::vector<std::vector<Byte>> baseline;
        for (const ImageArea& a : areas) baseline.push_back(Bytes(a.address, a.count));
        for (const FieldCase& c : cases) {
            SCOPED_TRACE(c.field);
            ResetImageTables(*data);
            base(*data);
            c.set(*data);
            image->ClearCommImage();
            image->SetCommDataOK = -1;
            encode(*image, ctx, *data);
            ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());
            EXPECT_EQ(Bytes(c.address, c.bytes.size()), c.bytes);
            for (std::size_t k = 0; k < areas.size(); ++k) {
                for (std::uint32_t i = 0; i < areas[k].count; ++i) {
                    const std::uint32_t at = areas[k].address + i;
                    if (at >= c.address && at < c.address + c.bytes.size()) continue;
                    if (At(at) != baseline[k][i]) {
                        ADD_FAILURE() << "byte " << std::hex << at << " changed too";
                        break;
                    }
                }
            }
        }
    }
};

template <std::size_t N>
std::string Text(const FixedText<N>& field) {
    return FixedTextUtf8(field);
}

}  // namespace k230r::testing
