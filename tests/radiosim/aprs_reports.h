// Received reports for the simulated radio to serve, shaped as a radio keeps them, and the time a
// download of them takes on the wire: what the download's tests and benchmarks share.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "radiosim/simulated_radio.h"

namespace k230r::radiosim {

// Reports as a radio keeps them. The first list: positions (symbol, course and distance in binary,
// the paths, latitude and longitude, a comment), messages and weather reports in turn; the second:
// the digital reports' position sentences. Zeros after the text.
inline AprsLists RealShapedReports(int first, int second) {
    AprsLists l;
    const auto put = [](std::array<Byte, 256>& d, std::size_t at, std::string_view text) {
        std::copy(text.begin(), text.end(), d.begin() + static_cast<std::ptrdiff_t>(at));
    };
    for (int i = 0; i < first; ++i) {
        const std::string call = "DL" + std::to_string(1 + i % 9) + "ABC";
        std::array<Byte, 256> d{};
        Byte type = 0;
        switch (i % 3) {
            case 0:
                d[0] = '!';
                d[1] = '>';
                d[2] = static_cast<Byte>(i * 7);  // course, low byte first
                d[3] = static_cast<Byte>(i % 2);
                d[4] = static_cast<Byte>(i * 37);  // distance in metres, low byte first
                d[5] = static_cast<Byte>(i * 3);
                put(d, 8, "97");
                d[10] = '/';
                put(d, 11, "021");
                put(d, 14, "WIDE1-1  WIDE2-1  DB0ABC*  qAR      ");
                put(d, 50, "084  022  001234");
                put(d, 66, "4807.38N01131.00E ");
                put(d, 83, "Mobile " + std::to_string(i) + " on the A9, 145.500 MHz");
                break;
            case 1:
                type = 2;
                put(d, 14, "WIDE2-2");
                put(d, 50, ":" + call + "   :Meet at the club at 19:00 {" + std::to_string(i % 100));
                break;
            default:
                type = 5;
                put(d, 0, "071230z c220s004g005t077r000p000P000h50b10150 Davis VP2");
        }
        l.info1.push_back(AprsInfoRow(call, type));
        l.data1.push_back(d);
    }
    for (int i = 0; i < second; ++i) {
        std::array<Byte, 32> info{};
        info[2] = 0x26;
        info[3] = 0x2A;
        info[4] = static_cast<Byte>(i);
        info[6] = 0xE7;
        info[7] = 0x07;
        info[8] = 5;
        info[9] = 7;
        std::array<Byte, 256> d{};
        put(d, 5, "$GPRMC,1235" + std::to_string(10 + i % 50) +
                      ",A,4807.038,N,01131.000,E,022.4,084.4,070523,003.1,W*6A");
        l.info2.push_back(info);
        l.data2.push_back(d);
    }
    return l;
}

// Seconds the bytes of a download of `reports` reports take on the wire at 921600 baud, both ways:
// "kaprs", two counts, an index row and eight pieces a report, "END".
inline double AprsDownloadWireSeconds(int reports) {
    const double bytes = (5 + 3) + 2 * (6 + 6) + reports * (6 + 38) + 8 * reports * (10 + 44) + 3;
    return bytes * 10 / 921600.0;
}

}  // namespace k230r::radiosim
