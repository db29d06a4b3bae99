#pragma once

#include <stdexcept>
#include <streambuf>
#include <string>

// A stream buffer that hands out some bytes and then fails.
class TFailingReadBuf : public std::streambuf {
public:
    explicit TFailingReadBuf(std::string bytes) : FBytes(std::move(bytes))
    {
        setg(FBytes.data(), FBytes.data(), FBytes.data() + FBytes.size());
    }

protected:
    int_type underflow() override { throw std::runtime_error("device gone"); }

private:
    std::string FBytes;
};

// A stream buffer that takes some bytes and then refuses every write.
class TFullWriteBuf : public std::streambuf {
public:
    explicit TFullWriteBuf(std::size_t room) : FRoom(room) {}
    std::string Written;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        std::streamsize k = 0;
        for (; k < n && Written.size() < FRoom; ++k)
            Written += s[k];
        return k;
    }
    int_type overflow(int_type ch) override
    {
        if (Written.size() >= FRoom || traits_type::eq_int_type(ch, traits_type::eof()))
            return traits_type::eof();
        Written += traits_type::to_char_type(ch);
        return ch;
    }

private:
    std::size_t FRoom;
};
