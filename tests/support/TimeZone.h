#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Puts the process in a time zone for one test, and back in the one it had
// (or none) afterwards.
class TimeZoneScope {
  public:
    explicit TimeZoneScope(const char* zone) {
        if (const char* current = std::getenv("TZ"))
            saved_ = current;
        use(zone);
    }
    ~TimeZoneScope() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

    // Changes the zone within the scope; the one before it still comes back.
    static void use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};
