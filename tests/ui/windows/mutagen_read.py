# What mutagen reads: "FRAME=text" for the ID3v2 tag, "v1.FRAME=text" for the ID3v1 tag, the
# Latin-1 bytes of ISO-8859-1 texts taken as Windows-1250, as the program reads them.
import sys
from mutagen.id3 import ID3, ID3NoHeaderError, ParseID3v1
path = sys.argv[1]
def out(key, text, encoding=0):
    text = str(text)
    if encoding == 0:
        text = text.encode("latin-1").decode("cp1250")
    sys.stdout.buffer.write((key + "=" + text + "\n").encode("utf-8"))
try:
    tag = ID3(path, translate=False, load_v1=False)
    out("version", "2.%d" % tag.version[1])
    for frame in tag.values():
        if frame.FrameID == "WXXX":
            out(frame.FrameID, frame.url)
        elif frame.FrameID == "APIC":
            out(frame.FrameID, frame.data.decode("latin-1"))
        else:
            out(frame.FrameID, frame.text[0], frame.encoding)
except ID3NoHeaderError:
    pass
with open(path, "rb") as f:
    f.seek(-128, 2)
    for frame in (ParseID3v1(f.read(), v2_version=3) or {}).values():
        out("v1." + frame.FrameID, frame.text[0])
