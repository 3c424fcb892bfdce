#pragma once
// A FIFO that a test makes and feeds as a piped sender would: the bytes written from a thread
// of its own, whose open waits for the reader's.
#include <string>
#include <thread>

class FifoFeeder {
public:
    FifoFeeder(std::string path, std::string bytes);
    ~FifoFeeder();
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

private:
    std::string path_;
    std::string bytes_;
    std::thread thread_;
};
