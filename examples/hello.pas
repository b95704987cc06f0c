program Hello;
uses Crt;
const Greeting='Hello, world';Count=3;
var i:integer;
procedure Say(const s:string;times:integer);
var k:integer;
begin for k:=1 to times do
if k mod 2=0 then writeln(s) else begin write('> ');writeln(s) end end;
begin
ClrScr;Say(Greeting,Count);
i:=0;while i<10 do begin i:=i+1;if i=5 then break end;
end.
