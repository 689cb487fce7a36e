// The radio's factory and dealer information: 256 bytes from 0x2FA0000, read by an embedded-
// information session and decoded for the window that shows them. Nothing is written back.
#pragma once

#include "core/text/code_page.h"
#include "core/model/records.h"
#include "image/comm_image.h"

namespace k230r {

// Decodes the information block of the image into `info`: every field up to its first 0x00 or
// 0xFF (an erased field reads empty), in the system code page.
void GetEMGFromCommData(const CommImage& image, const CodePageConverter& systemCodePage, EmbeddedInfoData& info);

}  // namespace k230r
