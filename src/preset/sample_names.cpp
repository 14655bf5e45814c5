/*
 * Holds the board's sample table, with a short name and a longer description for each sample
 * number listed from 0 to 255, and looks a row up by number. Row 0 is the entry for no sample. The
 * table is constinit, so its initialization is constant and it is ready before any dynamic
 * initialization, including other files' static objects. Names repeat (Triangle is both 101 and
 * 193), so a name alone does not pick out one sample number.
 */
#include "preset/sample_names.h"

namespace pk {

// The texts are the board's own, odd spellings included ("Quiro 2", "Robm Set 1",
// "AII Drums 1"): they are what users of the board know the sounds by.
constinit const std::array<SampleRow, kSampleCount> kSampleNames = {{
    {"<None>", "Silence (No sample)"},                                   // 0
    {"Piano", "9 foot Grand Piano"},                                     // 1
    {"Piano Pad", "Piano with slow attack and sustained loop"},          // 2
    {"Slack Piano", "Old style Grand Piano"},                            // 3
    {"Tight Piano", "Contemporary 9 foot Grand Piano"},                  // 4
    {"UpTite Piano", "Ultra-Contemporary Grand Piano"},                  // 5
    {"El Piano", "Rhodes-like sound"},                                   // 6
    {"Vibraphone", "Pedal down, no vibrato, soft mallet vibes"},         // 7
    {"Marimba", "Orchestral Marimba, med hard mallet"},                  // 8
    {"Xylophone", "Hard mallet strike"},                                 // 9
    {"Tubular Bell", "Orchestra chimes, rawhide mallet"},                // 10
    {"Dulcimer", "Genuine hammered dulcimer"},                           // 11
    {"Dk Dulcimer", "Same as 1 1 but darker sound"},                     // 12
    {"Percussive Organ", "Classic, Tone Wheel Organ sound"},             // 13
    {"Accordian", "The genuine article"},                                // 14
    {"Dk Accord", "Mellow accordian"},                                   // 15
    {"Harmonica", "Hohner harmonica"},                                   // 16
    {"Dk Harmonica", "Harmonica with a darker tone"},                    // 17
    {"Nylon guitar", "Nylon strings, close miked"},                      // 18
    {"Jazzy Bass", "Fingered Fender bass"},                              // 19
    {"Ac Guitar", "Steel String Acoustic Guitar"},                       // 20
    {"Brite Guitar", "Brighter Acoustic Guitar"},                        // 21
    {"El Guitar", "Clean, Humbucking Electric Guitar"},                  // 22
    {"Jazz Guitar", "Clean, mellow Electric Guitar"},                    // 23
    {"Fuzz Guitar", "Distorted Electric Guitar"},                        // 24
    {"Dk Fuzz Guitar", "Distorted, dark Electric Guitar"},               // 25
    {"Guitar Mute", "Palm muted Electric Guitar"},                       // 26
    {"Harmonics", "El Guitar Harmonics"},                                // 27
    {"Fretless Bass", "Fretless bass"},                                  // 28
    {"Pizz Bass", "Double bass, plucked."},                              // 29
    {"Rock Bass 1", "Carbon Fiber Bass Guitar"},                         // 30
    {"Rock Bass 2", "Carbon Fiber Bass Guitar"},                         // 31
    {"Funk Slap", "Lower two Bass Guitar strings slapped"},              // 32
    {"Bass Synth 1", "Analog Synthesizer bass patch"},                   // 33
    {"Bass Synth 2", "Digital Synthesizer bass patch"},                  // 34
    {"Violin", "Solo Violin sample"},                                    // 35
    {"Viola", "Solo Viola sample"},                                      // 36
    {"Cello", "Solo Cello sample"},                                      // 37
    {"Contrabass", "Solo Double Bass sample"},                           // 38
    {"Strings", "String section with long attack and release"},          // 39
    {"Slow Strings", "Section Strings with longer attack and release"},  // 40
    {"Long Strings", "String section with long attack and release"},     // 41
    {"Dark Strings", "Section Strings with a darker tone"},              // 42
    {"Quartet 1", "Combo Violin, Viola, Cello, Bass"},                   // 43
    {"Quartet 2", "Variation on Violin, Viola, Cello, Bass"},            // 44
    {"Quartet 3", "Variation on Violin, Viola, Cello, Bass"},            // 45
    {"Quartet 4", "Variation on Violin, Viola, Cello, Bass"},            // 46
    {"Pizz Violins", "Violins with Pizz. attack"},                       // 47
    {"Choir", "Female Choir"},                                           // 48
    {"Dark Voices", "Female Choir with darker timbre"},                  // 49
    {"Pop Oohs", "Female voices with pop sounde"},                       // 50
    {"Dark Oohs", "Female voices with darker timbre"},                   // 51
    {"Soft Trumpet", "Soft blown Trumpet"},                              // 52
    {"Hard Trumpet", "Hard blown Trumpet"},                              // 53
    {"Muted Trumpet", "Harmon mute Trumpet"},                            // 54
    {"Trombone", "Trombone"},                                            // 55
    {"French Horn", "French Horn"},                                      // 56
    {"Tuba", "Tuba"},                                                    // 57
    {"Brass 1", "Combination Trombone/Soft Trumpet"},                    // 58
    {"Brass 2", "Combination Trombone/Hard Trumpet"},                    // 59
    {"Brass 3", "Combination Trombone/Soft Trumpet/Hard Trumpet"},       // 60
    {"Soprano Sax", "Soprano Sax"},                                      // 61
    {"Alto Sax", "Alto Sax"},                                            // 62
    {"Tenor Sax", "Tenor Sax"},                                          // 63
    {"Baritone Sax", "Baritone Sax"},                                    // 64
    {"Oboe", "Oboe sample"},                                             // 65
    {"Eng Horn", "English Horn"},                                        // 66
    {"Bassoon", "Bassoon Sample"},                                       // 67
    {"Clarinet", "Clarinet Sample"},                                     // 68
    {"Synth Flute", "Sampled digital synth flute"},                      // 69
    {"Recorder", "Recorder sample"},                                     // 70
    {"Bottle Chiff", "Blown glass Bottle sample"},                       // 71
    {"Shakuhachi", "Shakuhachi flute sample"},                           // 72
    {"Ocarina", "Ocarina sample"},                                       // 73
    {"Synth Pad", "Synth Pad sample"},                                   // 74
    {"Dark Synth", "Dark Synth Pad sample"},                             // 75
    {"Sitar", "Sitar"},                                                  // 76
    {"Banjo", "Banjo"},                                                  // 77
    {"Bagpipes", "Bagpipes"},                                            // 78
    {"Koto", "Koto"},                                                    // 79
    {"Kalimba", "Kalimba"},                                              // 80
    {"Chanter", "Bagpipe Chanter sample"},                               // 81
    {"Drone Pad", "Bagpipe Drone Pad"},                                  // 82
    {"Applause", "Sample of hand claps"},                                // 83
    {"Dk Applause", "Darker sampled hand claps"},                        // 84
    {"AII Drums 1", "AII Drums 1"},                                      // 85
    {"AII Drums 2", "AII Drums 2"},                                      // 86
    {"Brush", "Brush"},                                                  // 87
    {"Bass Drum 1", "Bass Drum 1"},                                      // 88
    {"Bass Drum 2", "Bass Drum 2"},                                      // 89
    {"Snare", "Snare"},                                                  // 90
    {"Side Stick", "Side Stick"},                                        // 91
    {"Claps", "Claps"},                                                  // 92
    {"Tom Tom", "Tom Tom"},                                              // 93
    {"Crash", "Crash"},                                                  // 94
    {"China Crash", "China Crash"},                                      // 95
    {"Ride Ping", "Ride Ping"},                                          // 96
    {"Ride Bell", "Ride Bell"},                                          // 97
    {"Splash", "Splash"},                                                // 98
    {"Cowbell", "Cowbell"},                                              // 99
    {"Tamborine", "Tamborine"},                                          // 100
    {"Triangle", "Triangle"},                                            // 101
    {"Trngle Mute", "Trngle Mute"},                                      // 102
    {"Cabasa", "Cabasa"},                                                // 103
    {"Wood Block", "Wood Block"},                                        // 104
    {"Clave", "Clave"},                                                  // 105
    {"Guiro 1", "Guiro 1"},                                              // 106
    {"Guiro 2", "Quiro 2"},                                              // 107
    {"Timbale", "Timbale"},                                              // 108
    {"Bongo 1", "Bongo 1"},                                              // 109
    {"Bongo 2", "Bongo 2"},                                              // 110
    {"Conga 1", "Conga 1"},                                              // 111
    {"Conga 2", "Conga 2"},                                              // 112
    {"Conga 3", "Conga 3"},                                              // 113
    {"Agogo", "Agogo"},                                                  // 114
    {"Hi Hat 1", "Hi Hat 1"},                                            // 115
    {"Hi Hat 2", "Hi Hat 2"},                                            // 116
    {"El Snare", "El Snare"},                                            // 117
    {"Maracas", "Maracas"},                                              // 118
    {"Quica 1", "Quica 1"},                                              // 119
    {"Quica 2", "Quica 2"},                                              // 120
    {"Vibra-Slap", "Vibra-Slap"},                                        // 121
    {"Whistle", "Whistle"},                                              // 122
    {"Steel Drum", "Steel Drum"},                                        // 123
    {"Timpani", "Timpani"},                                              // 124
    {"BrushSnareA", "BrushSnareA"},                                      // 125
    {"BrushSnareB", "BrushSnareB"},                                      // 126
    {"Nln Pluck 1", "Nln Pluck 1"},                                      // 127
    {"Nln Pluck 2", "Nln Pluck 2"},                                      // 128
    {"Nln Pluck 3", "Nln Pluck 3"},                                      // 129
    {"SynthStringl", "SynthStringl"},                                    // 130
    {"SynthString2", "SynthString2"},                                    // 131
    {"SynthString3", "SynthString3"},                                    // 132
    {"Ac Pluck 1", "Ac Pluck 1"},                                        // 133
    {"Ac Pluck 2", "Ac Pluck 2"},                                        // 134
    {"El Pluck", "El Pluck"},                                            // 135
    {"Fuzz Wave 1", "Fuzz Wave 1"},                                      // 136
    {"Fuzz Wave 2", "Fuzz Wave 2"},                                      // 137
    {"Fuzz Wave 3", "Fuzz Wave 3"},                                      // 138
    {"Mute 1", "Mute 1"},                                                // 139
    {"Mute 2", "Mute 2"},                                                // 140
    {"StrayVoicel", "StrayVoiceI"},                                      // 141
    {"StrayVoice2", "StrayVoice2"},                                      // 142
    {"StrayVoice3", "StrayVoice3"},                                      // 143
    {"StrayVoice4", "StrayVoice4"},                                      // 144
    {"Noise", "Noise"},                                                  // 145
    {"Breath", "Breath"},                                                // 146
    {"Fret Noise", "Fret Noise"},                                        // 147
    {"WoodBIkLoop", "WoodBIkLoop"},                                      // 148
    {"Oct 1 Sine", "Oct 1 Sine"},                                        // 149
    {"Oct 2 All", "Oct 2 All"},                                          // 150
    {"Oct 3 All", "Oct 3 All"},                                          // 151
    {"Oct 4 All", "OCt 4 All"},                                          // 152
    {"Oct 5 All", "Oct 5 All"},                                          // 153
    {"Oct 6 All", "Oct 6 All"},                                          // 154
    {"Oct 7 All", "Oct 7 All"},                                          // 155
    {"Oct 2 Odd", "Oct 2 Odd"},                                          // 156
    {"OCt 2 Odd", "Oct 2 Odd"},                                          // 157
    {"Oct 3 Odd", "Oct 3 Odd"},                                          // 158
    {"Oct 4 Odd", "Oct 4 Odd"},                                          // 159
    {"Oct 5 Odd", "Oct 5 Odd"},                                          // 160
    {"Oct 6 Odd", "Oct 6 Odd"},                                          // 161
    {"Oct 7 Odd", "Oct 7 Odd"},                                          // 162
    {"Oct 2 Even", "Oct 2 Even"},                                        // 163
    {"Oct 3 Even", "Oct 3 Even"},                                        // 164
    {"Oct 4 Even", "Oct 4 Even"},                                        // 165
    {"Oct 5 Even", "Oct 5 Even"},                                        // 166
    {"Oct 6 Even", "Oct 6 Even"},                                        // 167
    {"Oct 7 Even", "Oct 7 Even"},                                        // 168
    {"Low Odds", "Low Odds"},                                            // 169
    {"Low Evens", "Low Evens"},                                          // 170
    {"Four Octaves", "Four Octaves"},                                    // 171
    {"Synth Cyc 1", "Synth Cyc 1"},                                      // 172
    {"Synth Cyc 2", "Synth Cyc 2"},                                      // 173
    {"Synth Cyc 3", "Synth Cyc 3"},                                      // 174
    {"Synth Cyc 4", "Synth Cyc 4"},                                      // 175
    {"Fund Gone 1", "Fund Gone 1"},                                      // 176
    {"Fund Gone 2", "Fund Gone 2"},                                      // 177
    {"Bite Cyc", "Bite Cyc"},                                            // 178
    {"Buzzy Cyc 1", "Buzzy Cyc 1"},                                      // 179
    {"Metlphone 1", "Metlphone 1"},                                      // 180
    {"Metlphone 2", "Metlphone 2"},                                      // 181
    {"Metlphone 3", "Metlphone 3"},                                      // 182
    {"Metlphone 4", "Metlphone 4"},                                      // 183
    {"Duck Cyc 1", "Duck Cyc 1"},                                        // 184
    {"Duck Cyc 2", "Duck Cyc 2"},                                        // 185
    {"Duck Cyc 3", "Duck Cyc 3"},                                        // 186
    {"Wind Cyc 1", "Wind Cyc 1"},                                        // 187
    {"Wind Cyc 2", "Wind Cyc 2"},                                        // 188
    {"Wind Cyc 3", "Wind Cyc 3"},                                        // 189
    {"Wind Cyc 4", "Wind Cyc 4"},                                        // 190
    {"Organ Cyc 1", "Organ Cyc 7"},                                      // 191
    {"Organ Cyc 2", "Organ Cyc 2"},                                      // 192
    {"Triangle", "Triangle"},                                            // 193
    {"Square", "Square"},                                                // 194
    {"Sawtooth", "Sawtooth"},                                            // 195
    {"SawOddGone", "SawOddGone"},                                        // 196
    {"Ramp", "Ramp"},                                                    // 197
    {"RampEvenOnly", "RampEvenOnly"},                                    // 198
    {"VioEssence", "VioEssence"},                                        // 199
    {"Buzzoon", "Buzzoon"},                                              // 200
    {"Brassy Wave", "Brassy Wave"},                                      // 201
    {"Reedy Buzz", "Reedy Buzz"},                                        // 202
    {"Growl Wave", "Growl Wave"},                                        // 203
    {"Harpsiwave", "Harpsiwave"},                                        // 204
    {"Fuzzy Gruzz", "Fuzzy Gruzz"},                                      // 205
    {"Power 5ths", "Power 5ths"},                                        // 206
    {"Filt Saw", "Filt Saw"},                                            // 207
    {"Ice Bell", "Ice Bell"},                                            // 208
    {"Bronze Age", "Bronze Age"},                                        // 209
    {"Iron Plate", "Iron Plate"},                                        // 210
    {"Aluminum", "Aluminum"},                                            // 211
    {"Lead Beam", "Lead Beam"},                                          // 212
    {"WinterGlass", "WinterGlass"},                                      // 213
    {"XyloLoop", "XyloLoop"},                                            // 214
    {"AII Drums 3", "AII Drums 3"},                                      // 215
    {"Standard Kit 1", "Standard Kit 1"},                                // 216
    {"Standard Kit 3", "Standard Kit 3"},                                // 217
    {"Room Set i", "Robm Set 1"},                                        // 218
    {"Room Set 2", "Room Set 2"},                                        // 219
    {"Room Set 3", "Room Set 3"},                                        // 220
    {"Power Set 1", "Power Set 1"},                                      // 221
    {"Power Set 2", "Power Set 2"},                                      // 222
    {"Power Set 3", "Power Set 3"},                                      // 223
    {"Power Set 4", "Power Set 4"},                                      // 224
    {"Power Set 5", "Power Set 5"},                                      // 225
    {"Power Set 6", "Power Set 6"},                                      // 226
    {"Electric 1", "Electric 1"},                                        // 227
    {"Electric 2", "Electric 2"},                                        // 228
    {"Electric 3", "Electric 3"},                                        // 229
    {"Electric 4", "Electric 4"},                                        // 230
    {"Electric 5", "Electric 5"},                                        // 231
    {"Electric 6", "Electric 6"},                                        // 232
    {"TR-808 1", "TR-808 1"},                                            // 233
    {"TR-808 2", "TR-808 2"},                                            // 234
    {"TR-808 3", "TR-808 3"},                                            // 235
    {"TR-808 4", "TR-808 4"},                                            // 236
    {"Orch Set 1", "Orch Set 1"},                                        // 237
    {"Orch Set 2", "Orch Set 2"},                                        // 238
    {"Orch Set 3", "Orch Set 3"},                                        // 239
    {"CM-64/32L 1", "CM-64/32L 1"},                                      // 240
    {"CM-64/32L 2", "CM-64/32L 2"},                                      // 241
    {"CM-64/32 L 3", "CM-64132L 3"},                                     // 242
    {"Bass Drums", "Bass Drums"},                                        // 243
    {"Snare Drums", "Snare drums"},                                      // 244
    {"Toms", "Toms"},                                                    // 245
    {"Hi Hats", "Hi Hats"},                                              // 246
    {"Cymbals", "Cymbals"},                                              // 247
    {"Percussion", "Percussion"},                                        // 248
    {"Cyms & Perc", "Cyms & Perc"},                                      // 249
    {"Boom Chick", "Boom Chick"},                                        // 250
    {"TM, BD, SD, HH", "TM, BD, SD, HH"},                                // 251
    {"Rock Drums", "Rock Drums"},                                        // 252
    {"No BD or SD", "No BD or SD"},                                      // 253
    {"Boomer Pri", "Boomer Pri"},                                        // 254
    {"Boomer Sec", "Boomer Sec"},                                        // 255
}};

// Returns its two texts through the reference parameters. For a number in the table both are
// written; for a number outside it neither is, so a caller that wants fallback text should put it
// in both strings before the call.
void SampleName(int number, std::string& name, std::string& description) {
  // Rejects negative numbers and numbers from kSampleCount up, such as -1 or kSampleCount itself;
  // nothing is written and no error is reported.
  if (number < 0 || number >= kSampleCount) return;
  // After the range check the number is a valid array index, so converting it to std::size_t
  // cannot turn a negative value into a huge one.
  const SampleRow& row = kSampleNames[static_cast<std::size_t>(number)];
  // Both outputs are overwritten in full, replacing whatever text the caller's strings held.
  name = row.name;
  description = row.description;
}

}  // namespace pk
