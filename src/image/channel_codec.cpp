#include "image/channel_codec.h"

#include <array>
#include <exception>
#include <string>

#include "core/model/channel_template.h"
#include "core/model/unique_names.h"
#include "image/slot_codec.h"

namespace k230r {

namespace {

constexpr std::string_view kEncoderError = "SetCommDataByChannelError";
constexpr std::string_view kDecoderPrefix = "GetFreFromCommData_Error:";

// The progress lines of one slot read, in the order the fields are read. A slot whose receive
// frequency does not decode stops after the first, one whose offset does not decode after the
// second.
constexpr std::array<std::string_view, 25> kSlotTraces = {
    "Init tempCHData",
    "tempCHData.RX_Fre OK",
    "tempCHData.Offset_Fre OK",
    "tempCHData Byte8 OK",
    "tempCHData Byte9 OK",
    "tempCHData.Enc_CTCSS OK",
    "tempCHData.Dec_CTCSS OK",
    "tempCHData.Enc_DCS OK",
    "tempCHData.Dec_DCS OK",
    "tempCHData.Define_CTCSS OK",
    "tempCHData.R2ToneDecGroup OK",
    "tempCHData.Call_ID_Index OK",
    "tempCHData.Own_ID OK",
    "tempCHData.Ptt_ID,SQLCON OK",
    "tempCHData.RepLock,RPGA OK",
    "tempCHData.ScanList OK",
    "tempCHData.GroupID OK",
    "tempCHData.RPGRCODE_2T OK",
    "tempCHData.RPGRCODE_5T OK",
    "tempCHData.DTMFCode OK",
    "tempCHData.CC OK",
    "tempCHData Byte33 OK",
    "tempCHData.EMG_Key OK",
    "tempCHData.Name OK",
    "Return tempCHData",
};

void TraceSlot(const ImageContext& ctx, std::size_t lines) {
    if (!ctx.Tracing()) return;
    for (std::size_t i = 0; i < lines && i < kSlotTraces.size(); ++i) ctx.Trace(kSlotTraces[i]);
}

// The DMR mode the editor shows for the stored pair; a pair it has no mode for leaves it.
void DeriveDmrMode(ChannelData& c) {
    if (c.TDMA == 0 && c.simplex == 1) {
        c.DmrMode = 0;
    } else if (c.TDMA == 0 && c.simplex == 0) {
        c.DmrMode = 1;
    } else if (c.TDMA == 1) {
        c.DmrMode = 2;
    } else if (c.TDMA == 2) {
        c.DmrMode = 3;
    }
}

}  // namespace

void SetCommDataByCHData(RadioImage& image, const ImageContext& ctx, const ChannelData& channel, std::uint32_t slot) {
    const ChannelData copy = channel;
    SlotEncoder encoder(image, slot, ctx.text, EntryOfList(ListChannels, channel.ID - 1));
    ChannelSlotLayout(encoder, copy);
}

void SetCommDataByChannel(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[0]);
        if (mark) image.MarkCommBlocks(mem::kChannelBitmap, mem::kChannelBitmapMarked);
        for (const ChannelData& r : data.ChannelList) {
            const bool used = r.Valid > 0;
            // The slot and the bit follow the record's number; a number outside the table has no
            // slot, which matters only when the channel is to be sent.
            if (r.ID < 1 || r.ID > kChannels) {
                if (used) throw ImageValueError(mem::kChannelBitmap);
                continue;
            }
            const auto p = static_cast<std::uint32_t>(r.ID - 1);
            image.SetBitmapBit(mem::kChannelBitmap, static_cast<int>(p), used);
            if (!used) continue;
            const std::uint32_t slot = mem::ChannelSlot(p);
            SetCommDataByCHData(image, ctx, r, slot);
            if (mark) {
                image.MarkCommBlocks(slot, mem::kChannelSlotSize);
                image.MarkCommBlocks(slot + mem::kChannelSecondHalf, mem::kChannelSlotSize);
                image.AddAutoTestChannel(r, 0, -1, ctx.ui);
            }
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, kEncoderError);
    }
}

bool GetCHDataFromCommData(const RadioImage& image, const ImageContext& ctx, ChannelData& channel, std::uint32_t slot) {
    ChannelData t = channel;
    try {
        SlotDecoder decoder(image, slot, ctx.text);
        ChannelSlotLayout(decoder, t);
    } catch (const ImageDecodeError& e) {
        // Only the two frequencies can fail to decode.
        TraceSlot(ctx, e.address == slot ? 1 : 2);
        return false;
    }
    DeriveDmrMode(t);
    TraceSlot(ctx, kSlotTraces.size());
    channel = t;
    return true;
}

void GetFreFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int a = 0;
    try {
        ClearChannelList(data);
        ctx.Trace("ClearCH OK");
        // Names of the channels read so far, so that each unnamed channel gets the first default
        // name not taken by those before it, without a scan of the list per channel.
        NameIndex names(data, ListChannels);
        for (a = 0; a < kChannels; ++a) {
            const auto index = static_cast<std::size_t>(a);
            const std::uint32_t slot = mem::ChannelSlot(static_cast<std::uint32_t>(a));
            if (ctx.Tracing()) {
                ctx.Trace("Get ChannelDadas" + std::to_string(a) + "," + std::to_string(a / 8) + "," +
                          std::to_string(a / 8) + "," + std::to_string(a / 128) + "," + std::to_string(a % 128));
                ctx.Trace("tempCHData.ID " + std::to_string(a + 1));
            }
            const Integer bit = image.GetBitmapBit(mem::kChannelBitmap, a) ? 1 : 0;
            if (ctx.Tracing()) ctx.Trace("tempCHData.Valid" + std::to_string(bit));
            // The VFOs are always there; an unused channel stays as the list was cleared.
            if (bit <= 0 && a < kMemoryChannels) continue;
            ChannelData t = data.ChannelList[index];
            t.ID = static_cast<Integer>(a + 1);
            t.Valid = 1;

            ctx.Trace("Start GetFreFromCommData Detail");
            const bool ok = GetCHDataFromCommData(image, ctx, t, slot);
            ctx.Trace("GetFreFromCommData Detail OK");
            if (!ok) continue;
            if (a < kMemoryChannels) {
                std::u16string name = TrimFixedString(t.Name);
                if (ctx.Tracing()) ctx.Trace("Valid tempCHData.Name," + Utf16ToUtf8(name));
                if (name.empty()) name = GetDefaultName(names, a, ctx.text.ansi());
                SetFixedText(t.Name, std::u16string_view(name));
                names.Add(a, name);
                if (ctx.Tracing()) ctx.Trace("Valid tempCHData.Name OK," + Utf16ToUtf8(name));
            } else {
                // The image holds no VFO name the radio uses.
                t.Name = data.ChannelList[index].Name;
                ctx.Trace("VFO Name");
            }
            data.ChannelList[index] = t;
            if (ctx.Tracing()) ctx.Trace("ChannelDadas:" + std::to_string(a) + " OK");
        }
    } catch (const std::exception&) {
        const int at = a < kChannels ? a : kChannels - 1;
        image.DecoderFailed(ctx.notifier, kDecoderPrefix, at, mem::ChannelSlot(static_cast<std::uint32_t>(at)),
                            mem::kChannelSlotSize);
    }
    NoteListEdited(data, ListChannels);
}

namespace {

// Walks the slot layout with the encoder's refusals and nothing else.
class ChannelFitCheck {
public:
    bool ok = true;
    template <class T>
    void u8(std::uint32_t, const T& value) {
        ok = ok && FitsRange(value, 0, 255);
    }
    template <class T>
    void s8(std::uint32_t, const T& value) {
        ok = ok && value >= -128 && value <= 127;
    }
    template <class T>
    void bits(std::uint32_t, int, int, const T&) {}
    template <class T>
    void bitsExact(std::uint32_t, int, int count, const T& value) {
        ok = ok && FitsRange(value, 0, (1LL << count) - 1);
    }
    template <class T>
    void le16(std::uint32_t, const T&) {}
    void bcdFre(std::uint32_t, const Double& frequency) {
        ok = ok && frequency >= 0 && GetFreBcdText(frequency).size() <= 8;
    }
    template <std::size_t N>
    void text(std::uint32_t, int, const FixedText<N>&) {}
    template <class T>
    void ref8(std::uint32_t, const T&, int) {}
    template <class T>
    void ref8NoneAsFirst(std::uint32_t offset, const T& number, int) {
        u8(offset, number == 0 ? 0 : number - 1);
    }
    void contactRef32(std::uint32_t, const Long&, const Long&) {}
    void pad(std::uint32_t, std::uint32_t, Byte) {}
    template <class T>
    void u8Masked(std::uint32_t offset, const T& value, unsigned) {
        u8(offset, value);
    }
    template <class T>
    void u8Capped(std::uint32_t offset, const T& value, unsigned, unsigned) {
        u8(offset, value);
    }
};

}  // namespace

bool ChannelFitsImage(const ChannelData& channel) {
    ChannelFitCheck check;
    ChannelSlotLayout(check, channel);
    return check.ok;
}

}  // namespace k230r
