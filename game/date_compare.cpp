#include "game/date_compare.h"

#include <ctime>
#include <tuple>

bool IsDateReached(XDateTime first, XDateTime second)
{
    const std::tm a = first.ToLocal();
    const std::tm b = second.ToLocal();
    return std::tie(a.tm_year, a.tm_mon, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec) >=
           std::tie(b.tm_year, b.tm_mon, b.tm_mday, b.tm_hour, b.tm_min, b.tm_sec);
}
