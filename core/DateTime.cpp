/*
 * Converts between calendar fields, a count of 100 ns ticks and a 64-bit saved form. Dates enter
 * through TryCreate, FromTicks or FromBinary, which reject bad input with null, so ticks_ stays
 * within [0, MaxTicks]; ToBinary and the field getters rely on that range. Add keeps it by
 * clamping. The calendar work goes through day numbers relative to 1970, and kDaysTo1970 shifts
 * them to the tick origin in year 1.
 */
#include "core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace mk {

namespace {
constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 .. 1970-01-01
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so the leap day falls at the end of a year and month lengths follow
  // one formula. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097
  // + 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 cannot run into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, hence the added one.
  year = static_cast<int>(y + (month <= 2));
}

int64_t ClampedTicks(double t) {
  if (!(t == t)) return 0;  // NaN
  // The bounds sit just inside the int64_t range, because llround has no defined result beyond it.
  // Infinities end here too.
  if (t >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (t <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return std::llround(t);
}
}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) { return {ClampedTicks(s * TicksPerSecond)}; }
TimeSpan TimeSpan::FromDays(double d) { return {ClampedTicks(d * TicksPerDay)}; }

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second) {
  // The month is tested before DaysInMonth is asked. A second of 60 is refused, so leap seconds
  // cannot be stored.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  DateTime dt;
  dt.ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
              second * TimeSpan::TicksPerSecond;
  return dt;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  // Fields that form no date leave the default value, 0001-01-01 00:00:00.
  if (auto dt = TryCreate(year, month, day, hour, minute, second)) *this = *dt;
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
  DateTime dt;
  dt.ticks_ = ticks;
  dt.kind_ = kind;
  return dt;
}

int64_t DateTime::ToBinary() const {
  // MaxTicks is below 2^62, so the ticks never reach the kind bits. Local sets the top bit and
  // makes the result negative.
  uint64_t bits = static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62);
  return static_cast<int64_t>(bits);
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary) {
  uint64_t bits = static_cast<uint64_t>(binary);
  auto kindBits = static_cast<unsigned>(bits >> 62);
  // Kind 3 is a local time in a repeated daylight-saving hour: still local.
  DateTimeKind kind = kindBits == 0 ? DateTimeKind::Unspecified : kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
  // 62 bits can hold more than MaxTicks, so FromTicks still has to check the range.
  return FromTicks(static_cast<int64_t>(bits & kTicksMask), kind);
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
  return d;
}

DateTime DateTime::Add(TimeSpan s) const {
  DateTime out = *this;
  // Compares by subtracting from MaxTicks, since adding first could overflow with a span clamped
  // to the int64_t maximum.
  if (s.ticks > 0 && ticks_ > MaxTicks - s.ticks) out.ticks_ = MaxTicks;
  else if (s.ticks < 0 && ticks_ + s.ticks < 0) out.ticks_ = 0;
  else out.ticks_ = ticks_ + s.ticks;
  return out;
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return buf;
}

}  // namespace mk
