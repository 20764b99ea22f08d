// Japanese prose that does not repeat: no row of a laid-out box equals another, so nothing of one
// row's measuring or drawing serves another's. Shift-JIS (built with -fexec-charset=CP932).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bench {

// Two-byte characters only, so that the text can be cut anywhere between two of them.
inline std::vector<std::string> VariedCharacters() {
    const std::string pool =
        "事件当夜被害者書斎類整理見窓鍵内側掛執事証言午後十時以降部屋出入者"
        "屋敷庭園門扉階段廊下台所食堂客間寝室納戸裏口表玄関倉庫納屋井戸池橋"
        "手紙日記帳簿写真指輪時計鏡燭台花瓶絵画刃物薬瓶杯茶碗硝子破片血痕足跡"
        "朝昼夕晩月火水木金土曜春夏秋冬雨雪風霧雷嵐晴曇東西南北左右上下前後"
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも"
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ";
    std::vector<std::string> characters;
    for (std::size_t at = 0; at + 1 < pool.size(); at += 2) {
        characters.push_back(pool.substr(at, 2));
    }
    return characters;
}

// `bytes` bytes (a two-byte character never cut) of sentences ending in "。", a line feed after
// some of them; the seed picks the text.
inline std::string VariedText(std::size_t bytes, std::uint32_t seed) {
    static const std::vector<std::string> characters = VariedCharacters();
    std::mt19937 random(seed);
    std::string text;
    while (text.size() + 2 <= bytes) {
        const auto roll = static_cast<std::uint32_t>(random());
        if (roll % 23 == 0) {
            text += "。";
            if (roll % 3 == 0 && text.size() < bytes) {
                text += '\n';
            }
        } else {
            text += characters[roll % characters.size()];
        }
    }
    return text;
}

}  // namespace bench
