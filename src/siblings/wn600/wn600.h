// The WN600's importer: what the order of the sibling models (sibling_order.h) needs of it, its
// band and key names (the K410AX's), and its tables as one import's SiblingTables.
#pragma once

#include <memory>
#include <string_view>

#include "siblings/common/sibling_loader.h"
#include "siblings/wn600/tables.h"

namespace k230r {

// The tag the version message names as the newest this program reads.
inline constexpr std::string_view kWN600ShownTag = "V1028";
// The data files of tags "V1000" to "V1028", "V1007" aside.
bool WN600_AcceptsTag(int tagNumber);

// The band text of a band code 0 to 15; "" for any other code.
std::string_view Get_WN600_Band_Text(Integer bandCode);
// The node name of key setting 0 to 19 ("PF1_S" ... "PD_L"); "" for any other index.
std::string_view Get_WN600_Key_Name(Long keyIndex);

class WN600Import final : public SiblingTables {
public:
    WN600Import() : t_(std::make_unique<WN600Tables>()) {}

    void ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) override;
    void ToStandard(StandardTree& tree) const override;
    void DecodeDatabaseInto(StagedDatabase* staged) override { t_->StagedContacts = staged; }
    // The count of the contacts the file holds past this radio's slots, when there are any.
    void AddNotes(ImportNotes& notes, const LanguageTexts& texts) const override;

    WN600Tables& tables() { return *t_; }
    const WN600Tables& tables() const { return *t_; }

private:
    std::unique_ptr<WN600Tables> t_;
};

std::unique_ptr<SiblingTables> NewWN600Tables();

}  // namespace k230r
