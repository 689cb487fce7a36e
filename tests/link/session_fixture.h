// What the programming-session tests share: a session over the simulated radio in virtual time,
// with the windows scripted, and the data set converted by the conversion masters.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/bands.h"
#include "core/model/channel_template.h"
#include "core/model/init_data.h"
#include "core/model/new_data.h"
#include "core/text/radio_text.h"
#include "image/comm_masters.h"
#include "link/master_conversion.h"
#include "link/programming_session.h"
#include "link_fixture.h"
#include "radiosim/image_loader.h"
#include "support/shared_data_sets.h"

namespace k230r {

// The windows, scripted: what the session showed them, and the password dialog's answers.
class ScriptedUi final : public SessionUi {
public:
    // Only a reference to the radio is kept, so the radio must outlive this object.
    explicit ScriptedUi(const radiosim::SimulatedRadio& radio) : radio_(radio) {}

    // Ties a progress value to the traffic, so a test can tell whether it was shown before or
    // after a given frame.
    struct Shown {
        Long percent;
        std::size_t framesBefore;  // frames the radio had received when the value was shown
    };
    std::vector<Shown> progress;
    std::vector<std::string> events;
    // Answers of the password dialog in order; nothing (or an empty queue) is Cancel.
    std::deque<std::optional<std::u16string>> passwordAnswers;
    // The text each password question was opened with, one entry per question, including those
    // answered by Cancel.
    std::vector<std::u16string> passwordPrefills;
    std::optional<EmbeddedInfoData> shownInfo;
    std::optional<RadioIdentification> shownRadio;
    int refreshes = 0;
    // The progress value with this number (from 1) fails, as a window that broke would.
    int failProgressAt = 0;

    void SetProgressValue(Long percent) override {
        progress.push_back({percent, radio_.Transcript().size()});
        // The value is recorded before the check, so a failing one is still in the list: with
        // failProgressAt = 3 the list holds three values when the exception leaves. The size is at
        // least 1 here, so 0 turns the failure off.
        if (static_cast<int>(progress.size()) == failProgressAt) throw std::runtime_error("progress window gone");
    }
    void ReadDataToWrite(bool over) override { events.push_back(over ? "read data done" : "read data"); }
    void OrderDataToWrite(bool over) override { events.push_back(over ? "order data done" : "order data"); }
    void CloseProgress() override { events.push_back("close progress"); }
    void HidePictureProgress() override { events.push_back("hide picture progress"); }
    std::optional<std::u16string> AskPassword(std::u16string_view lastTyped) override {
        events.push_back("password");
        passwordPrefills.emplace_back(lastTyped);
        if (passwordAnswers.empty()) return std::nullopt;
        // Copied before the pop, which destroys the queued element. A queued nullopt cancels one
        // question and leaves the later answers in place.
        auto answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }
    void ShowEmbeddedInfo(const EmbeddedInfoData& info, const RadioIdentification& radio) override {
        events.push_back("embedded info");
        // Copies, so a test can look at them after the session has let go of its own data.
        shownInfo = info;
        shownRadio = radio;
    }
    void RefreshMainWindow() override { ++refreshes; }

private:
    const radiosim::SimulatedRadio& radio_;
};

// The conversion masters, with switches that make them fail.
class TestConversion final : public ImageConversion {
public:
    // The context is held by reference here, so it must outlive the conversion.
    TestConversion(const ImageContext& ctx, EventPump& events) : ctx_(ctx), masters_(ctx, events) {}

    bool failEncode = false;
    bool throwOnDecode = false;
    int encodes = 0;

    // Encode and Decode call the codecs directly, past the switches and the counter. A test can
    // therefore prepare a radio or check an image without changing `encodes` or being hit by
    // failEncode.
    void Encode(DataSet& d, RadioImage& image, const std::array<Integer, 2>& selection) const {
        SetCommDataByAll(image, ctx_, d, selection);
    }
    void Decode(RadioImage& image, const std::array<Integer, 2>& selection, DataSet& d) const {
        GetAllFromCommData(image, ctx_, d, selection);
    }

    bool EncodeAll(Configuration& cfg, RadioImage& image, const std::array<Integer, 2>& selection,
                   SessionUi& progress) override {
        ++encodes;
        // The real encoder runs even when a failure is wanted, so the session meets a failed
        // encode with an image that has already been worked on. The failure is then reported
        // through the image, and false is returned whatever the masters said.
        const bool ok = masters_.EncodeAll(cfg, image, selection, progress);
        if (!failEncode) return ok;
        image.EncoderFailed(ctx_.notifier, "SetCommDataByChannelError");
        return false;
    }
    bool DecodeAll(Configuration& cfg, const RadioIdentification& radio, RadioImage& image,
                   const std::array<Integer, 2>& selection, DataSet& staging) override {
        // Thrown before the masters run, so `staging` is still as the caller passed it.
        if (throwOnDecode) throw std::runtime_error("decoder broke");
        return masters_.DecodeAll(cfg, radio, image, selection, staging);
    }

private:
    const ImageContext& ctx_;
    MasterConversion masters_;
};

// Bytes of the radio's memory set one by one.
inline void PokeRadio(radiosim::SimulatedRadio& radio, std::uint32_t address, std::initializer_list<Byte> bytes) {
    // The radio takes blocks of 16 bytes, so each byte is a read, a change and a write back, which
    // keeps its 15 neighbours. Reading anew for each byte lets a run cross a block border: three
    // bytes from 0x1E go to offsets 14 and 15 of one block and offset 0 of the next.
    for (const Byte b : bytes) {
        auto block = radio.ReadBlock(address);
        block[address % 16] = b;
        radio.SetBlock(address, block);
        ++address;
    }
}

inline void PokeRadioText(radiosim::SimulatedRadio& radio, std::uint32_t address, std::string_view text) {
    // Writes just the characters given: no terminator and no padding, so longer text already there
    // keeps its tail.
    for (const char c : text) PokeRadio(radio, address++, {static_cast<Byte>(c)});
}

// A new data set with a few of every list the codecs carry.
inline void AddRichData(DataSet& d, int channels) {
    // `channels` must be at least 1, because the zone members are taken modulo it, and no more
    // than the channel list holds. Entry 0 serves as the template for the others, so the data set
    // must already be initialised.
    for (int i = 0; i < channels; ++i) {
        ChannelData c = d.ChannelList[0];
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        c.RX_Fre = 400.0 + 0.0125 * i;
        SetFixedText(c.Name, "CH " + std::to_string(i + 1));
        d.ChannelList[static_cast<std::size_t>(i)] = c;
    }
    for (int i = 0; i < 12; ++i) {
        RadioIDData& r = d.RadioIDList[static_cast<std::size_t>(i)];
        r.Valid = 1;
        r.Code = 2300000 + i;
        SetFixedText(r.Name, "ID " + std::to_string(i + 1));
    }
    for (int z = 0; z < 5; ++z) {
        ZoneData& zone = d.ZoneList[static_cast<std::size_t>(z)];
        zone.Valid = 1;
        zone.CHs = 10;
        // Members are indexes from 0, while the channel IDs above count from 1. The modulo keeps
        // them on channels that were filled: with 20 channels, member 3 of zone 2 is 23 % 20 = 3.
        for (int m = 0; m < 10; ++m) zone.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>((z * 10 + m) % channels);
        zone.CurWorkCH = zone.CH_Index[0];
        zone.CurWorkCH_Sub = zone.CH_Index[1];
        SetFixedText(zone.ZoneName, "Zone " + std::to_string(z + 1));
    }
    for (int i = 0; i < 6; ++i) {
        AddressBookData& b = d.AddressBookList[static_cast<std::size_t>(i)];
        b.Valid = 1;
        SetFixedText(b.CallID, std::to_string(12340 + i));
        b.Num = 5;
        SetFixedText(b.CBName, "Book " + std::to_string(i + 1));
    }
    for (int i = 0; i < 4; ++i) {
        SmsData& m = d.PrefabSmsList[static_cast<std::size_t>(i)];
        m.Valid = 1;
        SetFixedText(m.Context, "Message " + std::to_string(i + 1));
    }
    // FM channels are numbered from 1 here, unlike the lists above. The last argument alternates,
    // so both of its values occur: 1 for channel 1, 0 for channel 2.
    for (int i = 1; i <= 6; ++i) SetFmChannelData(d, i, 88.0 + i, static_cast<Integer>(i % 2));
    d.AutoRepeaterOffsetList[0] = 0.6;
    d.AutoRepeaterOffsetList[3] = 5.0;
}

// Everything a session needs, wired together. The configuration is shared between tests, so the
// constructor sets its model, band and data anew each time; two worlds must not be used side by
// side, as they would change the same data.
struct SessionWorld {
    explicit SessionWorld(radiosim::RadioOptions options = {}, SerialPort* port = nullptr)
        : lw(std::move(options), port),
          ctx{lw.notifier, text, lw.texts},
          cfg(&SharedConfiguration()),
          image(std::make_unique<RadioImage>()),
          ui(lw.radio),
          conversion(ctx, lw.events),
          session(SessionServices{lw.link, *cfg, *image, ui, conversion, text}) {
        cfg->ModelName = kModelText;
        cfg->BandCode = 0;
        cfg->BandText = GetBandText(0);
        // The band code and text have to be in the configuration by now, since it is the only
        // source handed to the parser.
        EXPECT_TRUE(ParseBandString(*cfg, lw.notifier));
        AppPaths paths{lw.folder.path() / "share", lw.folder.path() / "config", lw.folder.path() / "state"};
        ChannelTemplateStore store(paths);
        InitNewData(*cfg, store);
        // The same selection as in LoadRadioWith, so the session asks for the data that the radio
        // was loaded with.
        lw.link.CommObjectSelection = {0, 1};
    }

    // The radio holds what the codecs make of `data` (which they tidy on the way); the image
    // they made.
    std::unique_ptr<RadioImage> LoadRadioWith(DataSet& data) {
        // A separate image, so that the session's own one stays untouched and what the session
        // reads can be compared with the one returned.
        auto encoded = std::make_unique<RadioImage>();
        conversion.Encode(data, *encoded, {0, 1});
        EXPECT_NE(encoded->SetCommDataOK, 0) << ::testing::PrintToString(lw.notifier.texts());
        // Has to follow the encode, which marks the blocks that are loaded into the radio.
        radiosim::LoadMarkedBlocks(*encoded, lw.radio);
        return encoded;
    }

    std::vector<std::string> Texts() const { return lw.notifier.texts(); }
    std::size_t FramesOf(radiosim::FrameKind kind) const {
        std::size_t n = 0;
        for (const auto& entry : lw.radio.Transcript()) n += entry.kind == kind ? 1 : 0;
        return n;
    }

    // The order of the members matters: they are built from top to bottom and refer to earlier
    // ones. ctx needs lw and text, ui needs the radio in lw, conversion needs ctx, and session
    // needs nearly all of them.
    LinkWorld lw;
    RadioTextCodec text{LocaleInputs{"409", 10, ""}};
    ImageContext ctx;
    Configuration* cfg;
    std::unique_ptr<RadioImage> image;
    ScriptedUi ui;
    TestConversion conversion;
    ProgrammingSession session;
};

}  // namespace k230r
