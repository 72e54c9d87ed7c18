// A date-time without time zone counted in 100-nanosecond ticks from
// 0001-01-01 00:00:00 (proleptic Gregorian), and a signed span of ticks.
// The saved next-login-bonus time and the server clock use these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mk {

/// A signed duration in ticks (100 ns). Components truncate toward zero, so a
/// negative span has negative components.
struct TimeSpan {
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  static TimeSpan FromSeconds(double s);
  static TimeSpan FromDays(double d);
  int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator-() const { return {-ticks}; }
};

/// Which clock a date-time belongs to; the game only makes Unspecified ones.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  /// 9999-12-31 23:59:59.9999999.
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;

  /// 0001-01-01 00:00:00.
  DateTime() = default;
  /// A valid calendar date and time; see TryCreate for checked input.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// Null when the fields do not form a date between 0001 and 9999.
  static std::optional<DateTime> TryCreate(int year, int month, int day, int hour, int minute, int second);
  /// Null when ticks lie outside [0, MaxTicks].
  static std::optional<DateTime> FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// The 64-bit form: low 62 bits the ticks, top two bits the kind.
  int64_t ToBinary() const;
  /// Inverse of ToBinary; null when the tick part is out of range.
  static std::optional<DateTime> FromBinary(int64_t binary);

  int64_t ticks() const { return ticks_; }
  DateTimeKind kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }

  /// Results are clamped to the representable range.
  DateTime Add(TimeSpan s) const;
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
  TimeSpan operator-(const DateTime& o) const { return {ticks_ - o.ticks_}; }
  /// Compares the instants only (not the kind).
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  /// "YYYY-MM-DD hh:mm:ss" (logs and tests).
  std::string ToString() const;

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace mk
