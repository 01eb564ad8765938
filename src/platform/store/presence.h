// Tells whether other programs have the installation open. Each holds a shared lock on one small file for
// as long as it runs, and the lock dies with its process.
#pragma once

#include <QString>
#include <memory>

namespace semox {

class Connection;

class PresenceLock {
public:
    // Creates the file if need be. While another program holds it exclusively, waits briefly and then
    // throws Failure.
    explicit PresenceLock(const QString& path);
    ~PresenceLock();

    bool othersPresent();

    // Keeps other programs from starting, if none is running; otherwise the lock stays shared.
    class Exclusive {
    public:
        explicit Exclusive(PresenceLock& lock);
        ~Exclusive();
        Exclusive(const Exclusive&) = delete;
        Exclusive& operator=(const Exclusive&) = delete;

        bool held() const { return held_; }

    private:
        PresenceLock& lock_;
        bool held_;
    };

private:
    bool raiseTo(int level, int milliseconds);
    void lowerToShared();

    std::unique_ptr<Connection> file_;
    int exclusiveHolders_ = 0;
};

} // namespace semox
