#!/usr/bin/env bash
# Makes the seed corpus of the ID3v2 fuzzer: small MP3 files (a tag, then about 300 bytes of
# MPEG audio) tagged by independent writers: mutagen, eyeD3, id3v2 (id3lib) and ffmpeg. What none
# of them writes (ID3v2.2, unsynchronisation, extended headers, a footer) is laid out by hand
# here from frames mutagen made. The same tool versions give the same bytes.
# Usage: scripts/make-fuzz-corpus.sh [folder]   (default: fuzz/corpus/fuzz_id3v2)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-fuzz/corpus/fuzz_id3v2}
python=/usr/bin/python3 # Debian's, which has mutagen and eyed3

for tool in eyeD3 id3v2 ffmpeg; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing (./build.sh test installs it)" >&2
        exit 1
    }
done
"$python" -c 'import mutagen, eyed3' || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"

# A few MPEG frames of a sine, without the encoder's own tags.
audio=$work/audio.mp3
ffmpeg -v error -f lavfi -i sine=d=0.05 -c:a libmp3lame -b:a 32k -ac 1 -write_xing 0 \
    -id3v2_version 0 -y "$audio"

# mutagen: what taggers of every kind put in a tag, in each text encoding.
"$python" - "$audio" "$out" <<'EOF'
import random, sys
from mutagen.id3 import (ID3, APIC, CHAP, COMM, COMR, CTOC, CTOCFlags, GEOB, OWNE, PCNT, POPM,
                         PRIV, RVA2, SYLT, TALB, TCON, TDOR, TDRC, TIPL, TIT2, TIT3, TLAN, TMCL,
                         TPE1, TRCK, TXXX, UFID, USER, USLT, WCOM, WXXX)
audio, out = open(sys.argv[1], 'rb').read(), sys.argv[2]

def picture(seed):
    return b'\xff\xd8\xff\xe0' + random.Random(seed).randbytes(600)

def usual(enc):
    latin = enc == 0
    def t(text):
        return text.translate(str.maketrans('őűŐŰ', 'öüÖÜ', '日')) if latin else text
    return [TIT2(encoding=enc, text=t('Árvíztűrő tükörfúrógép')),
            TPE1(encoding=enc, text=[t('Ő és ű'), 'Második']),
            TALB(encoding=enc, text=t('Album 日')), TRCK(encoding=enc, text='3/12'),
            TDRC(encoding=enc, text='2004-05-06T07:08'), TCON(encoding=enc, text=['(17)', 'Pop']),
            COMM(encoding=enc, lang='hun', desc='', text=t('Szöveg ő')),
            COMM(encoding=enc, lang='eng', desc=t('másik'), text=t('Másik ű')),
            TLAN(encoding=enc, text='hun'), WXXX(encoding=enc, desc='', url='http://example.org/'),
            APIC(encoding=enc, mime='image/jpeg', type=3, desc=t('borító ő'), data=picture(enc)),
            USLT(encoding=enc, lang='hun', desc='', text=t('Dalszöveg ő\nsorok')),
            TXXX(encoding=enc, desc='REPLAYGAIN_TRACK_GAIN', text='-6.50 dB'),
            PRIV(owner='example.org', data=b'\x00\x01\xff\x00'),
            POPM(email='no@example.org', rating=196, count=42), TDOR(encoding=enc, text='1999'),
            TIPL(encoding=enc, people=[['producer', t('Ödön ő')]])]

def rarer(enc):
    return [TIT2(encoding=enc, text='Ritka ő'),
            TXXX(encoding=enc, desc='több', text=['egy ő', 'kettő']),
            GEOB(encoding=enc, mime='application/x-test', filename='fájl ő', desc='ő',
                 data=b'\xff\x00'),
            SYLT(encoding=enc, lang='hun', format=2, type=1, desc='ő',
                 text=[('első ő', 100), ('b', 2000)]),
            USER(encoding=enc, lang='hun', text='Felhasználás ő'),
            OWNE(encoding=enc, price='HUF100', date='20040506', seller='Eladó ő'),
            COMR(encoding=enc, price='HUF100', valid_until='20301231', contact='http://x.hu',
                 format=1, seller='Bolt ő', desc='Leírás ő'),
            TMCL(encoding=enc, people=[['gitár', 'Ödön ő']]), WCOM(url='http://shop.example/'),
            PCNT(count=1234), UFID(owner='http://musicbrainz.org', data=b'abc-123'),
            RVA2(desc='track', channel=1, gain=-3.5, peak=0.9)]

def chapters(enc):
    return [TIT2(encoding=enc, text='Hangoskönyv ő'),
            CTOC(element_id='toc', flags=CTOCFlags.TOP_LEVEL | CTOCFlags.ORDERED,
                 child_element_ids=['ch1', 'ch2'],
                 sub_frames=[TIT2(encoding=enc, text='Tartalom')]),
            CHAP(element_id='ch1', start_time=0, end_time=100,
                 sub_frames=[TIT2(encoding=enc, text='Első ' + 'hosszú ' * 20),
                             TIT3(encoding=enc, text='ű')]),
            CHAP(element_id='ch2', start_time=100, end_time=300,
                 sub_frames=[TIT2(encoding=enc, text='Második'),
                             APIC(encoding=enc, data=picture(9))])]

def save(name, frames, version, id3v1=False):
    path = '%s/%s' % (out, name)
    open(path, 'wb').write(audio)
    tag = ID3()
    for frame in frames:
        tag.add(frame)
    if version == 3:
        tag.update_to_v23()
    tag.save(path, v2_version=version, v1=2 if id3v1 else 0, padding=lambda info: 16)

save('mutagen-v2.3-utf16', usual(1), 3)
save('mutagen-v2.3-latin1-id3v1', usual(0), 3, id3v1=True)
save('mutagen-v2.4-utf8', usual(3), 4)
save('mutagen-v2.4-utf16', usual(1), 4)
save('mutagen-v2.4-utf16be', usual(2), 4)
save('mutagen-v2.4-rare-frames', rarer(3), 4)
save('mutagen-v2.4-chapters', chapters(3), 4)
EOF

# eyeD3: its usual tags, and frames compressed (with a data length indicator in v2.4).
eyed3_tag() { # version, encoding, file
    cp "$audio" "$3"
    printf 'Dalszöveg ő\nsorok\n' >"$work/lyrics.txt"
    "$python" -c 'import random, sys
sys.stdout.buffer.write(b"\xff\xd8\xff\xe0" + random.Random(5).randbytes(600))' >"$work/cover.jpg"
    eyeD3 -Q --to-v"$1" --encoding "$2" -a Árvíztűrő -t 'Cím ő' -A 'Album 日' -n 3 -N 12 \
        --recording-date 2004-05-06 -G Rock --add-comment 'Szöveg ő:leírás:hun' \
        -c 'Üres leírás' \
        --add-image "$work/cover.jpg:FRONT_COVER:borító" --add-lyrics "$work/lyrics.txt" \
        --user-text-frame 'REPLAYGAIN_TRACK_GAIN:-3.2 dB' --add-popularity 'no@example.org:100:5' \
        --text-frame 'TCOM:Zeneszerző' --max-padding 16 "$3" >/dev/null
}
eyed3_tag 2.4 utf8 "$out/eyed3-v2.4-utf8"
eyed3_tag 2.3 utf16 "$out/eyed3-v2.3-utf16"
for version in 3 4; do
    cp "$audio" "$out/eyed3-v2.$version-compressed"
    "$python" - "$out/eyed3-v2.$version-compressed" "$version" <<'EOF'
import sys, eyed3, eyed3.id3.frames
version = (2, int(sys.argv[2]), 0)
audio = eyed3.load(sys.argv[1])
audio.initTag(version=version)
tag = audio.tag
tag.title, tag.artist = 'Tömörített ő', 'Előadó'
tag.comments.set('Megjegyzés ő ' * 10, 'leírás', b'hun')
tag.images.set(3, b'\xff\xd8\xff\xe0' + bytes(600), 'image/jpeg', 'borító')
for fid in (b'TIT2', b'APIC', b'COMM'):
    for frame in tag.frame_set[fid]:
        frame.header = eyed3.id3.frames.FrameHeader(fid, version)
        frame.header.compressed = True
tag.save(version=version, encoding='utf8' if version[1] == 4 else 'utf16', max_padding=16)
EOF
done

# id3v2 (id3lib) writes ID3v2.3 with padding, and an ID3v1 tag at the end.
cp "$audio" "$out/id3v2-v2.3-id3v1"
id3v2 -a Árvíztűrő -t 'Cím ő' -A Album -T 3/12 -y 1999 -g 17 -c 'leírás:Szöveg:hun' \
    --COMM 'más:Második:eng' --TCOM Zeneszerző --TXXX 'REPLAYGAIN_TRACK_GAIN:-3.2 dB' \
    --USLT Dal --TPUB Kiadó "$out/id3v2-v2.3-id3v1" >/dev/null

# ffmpeg (libavformat) writes ID3v2.4 in UTF-8, or ID3v2.3 in UTF-16.
for version in 3 4; do
    ffmpeg -v error -i "$audio" -c copy -id3v2_version "$version" -write_xing 0 \
        -metadata title='Cím ő' -metadata artist=Árvíztűrő -metadata album='Album 日' \
        -metadata track=3/12 -metadata date=2004 -metadata genre=Rock \
        -metadata comment='Szöveg ő' \
        -metadata REPLAYGAIN_TRACK_GAIN='-3.2 dB' -y "$out/ffmpeg-v2.$version.mp3"
    mv "$out/ffmpeg-v2.$version.mp3" "$out/ffmpeg-v2.$version"
done

# By hand: the layouts no writer above makes, from mutagen's frames.
"$python" - "$audio" "$out" <<'EOF'
import random, struct, sys
audio, out = open(sys.argv[1], 'rb').read(), sys.argv[2]

def syncsafe(n):
    return bytes([(n >> 21) & 127, (n >> 14) & 127, (n >> 7) & 127, n & 127])

def unsynchronised(data):
    result = bytearray()
    for i, byte in enumerate(data):
        result.append(byte)
        if byte == 0xFF and (i + 1 == len(data) or data[i + 1] >= 0xE0 or data[i + 1] == 0):
            result.append(0)
    return bytes(result)

def frames_of(path):
    data = open(path, 'rb').read()
    version, size, at, frames = data[3], int.from_bytes(syncsafe_bytes(data[6:10]), 'big'), 10, []
    while at < 10 + size and data[at:at + 1].isalpha():
        raw = data[at + 4:at + 8]
        length = int.from_bytes(raw if version == 3 else syncsafe_bytes(raw), 'big')
        frames.append((data[at:at + 4], data[at + 10:at + 10 + length]))
        at += 10 + length
    return frames

def syncsafe_bytes(raw):
    value = 0
    for byte in raw:
        value = (value << 7) | (byte & 127)
    return value.to_bytes(4, 'big')

def write(name, version, flags, body, footer=False):
    header = b'ID3' + bytes([version, 0, flags]) + syncsafe(len(body))
    end = b'3DI' + header[3:] if footer else b''
    open('%s/%s' % (out, name), 'wb').write(header + body + end + audio)

def v3(frames):
    return b''.join(i + struct.pack('>I', len(d)) + b'\0\0' + d for i, d in frames)

def v4(frames):
    return b''.join(i + syncsafe(len(d)) + b'\0\0' + d for i, d in frames)

v23 = frames_of('%s/mutagen-v2.3-utf16' % out)
v24 = frames_of('%s/mutagen-v2.4-utf8' % out)

# Every frame unsynchronised on its own, with its data length, and the header's flag set.
write('hand-v2.4-unsynchronised', 4, 0x80, b''.join(
    i + syncsafe(len(unsynchronised(d)) + 4) + b'\0\x03' + syncsafe(len(d)) + unsynchronised(d)
    for i, d in v24))
write('hand-v2.3-unsynchronised', 3, 0x80, unsynchronised(v3(v23)))
# Extended header with a CRC, and its padding size.
write('hand-v2.3-extended-header', 3, 0x40,
      struct.pack('>IHII', 10, 0x8000, 16, 0x12345678) + v3(v23) + bytes(16))
# Extended header flagged as an update, with a CRC and restrictions.
write('hand-v2.4-extended-header', 4, 0x40,
      syncsafe(15) + b'\x01\x70\x00\x05' + bytes([1, 2, 3, 4, 5]) + b'\x01\x00' + v4(v24))
write('hand-v2.4-footer', 4, 0x10, v4(v24), footer=True)

# ID3v2.2: three-letter frames with 3-byte sizes, a picture with a 3-letter image format.
def v2(name, data):
    return name + len(data).to_bytes(3, 'big') + data
utf16 = lambda text: b'\xff\xfe' + text.encode('utf-16-le')
write('hand-v2.2', 2, 0, v2(b'TT2', b'\x01' + utf16('Cím ő')) + v2(b'TP1', b'\x00Artist')
      + v2(b'TAL', b'\x00Album') + v2(b'TRK', b'\x004/9') + v2(b'TYE', b'\x001998')
      + v2(b'TCO', b'\x00(13)Pop') + v2(b'COM', b'\x00eng\x00Comment')
      + v2(b'COM', b'\x01hun' + utf16('más') + b'\0\0' + utf16('Más ő'))
      + v2(b'PIC', b'\x00JPG\x03front\x00' + random.Random(3).randbytes(600))
      + v2(b'ULT', b'\x00eng\x00Lyrics') + v2(b'TXX', b'\x00REPLAYGAIN_TRACK_GAIN\x00-1.0 dB')
      + v2(b'POP', b'a@b\x00\x80\x00\x00\x00\x05') + v2(b'CNT', b'\x00\x00\x00\x09')
      + v2(b'XYZ', b'unknown') + v2(b'WXX', b'\x00\x00http://x.hu') + bytes(16))
EOF

ls -l "$out"
du -sh "$out"
