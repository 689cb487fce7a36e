/*
 * Copies a contact field by field into the model's narrower record; value initialization comes
 * first, so spare fields no assignment reaches hold zeros.
 */
#include "siblings/k215ax/tables.h"

namespace k230r {

K215AX_ContactData K215AXContact(const ContactData& c) {
    K215AX_ContactData k{};
    k.ID = c.ID;
    k.Valid = c.Valid;
    k.Call_Type = c.Call_Type;
    k.Name = c.Name;
    k.City = c.City;
    k.Code = c.Code;
    k.Ring = c.Ring;
    k.CallSign = c.CallSign;
    k.Prov = c.Prov;
    k.Country = c.Country;
    k.Remarks = c.Remarks;
    k.MyFriend = c.MyFriend;
    return k;
}

}  // namespace k230r
